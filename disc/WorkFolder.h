#pragma once

// A hidden folder beside a file being made, for the tools' intermediate files: on the same
// file system, so that what is made in it can be renamed into place. It goes with everything
// in it when the object goes.

#include <string>

namespace disc {

class WorkFolder {
public:
    // Creates "<folder of besidePath>/.<name>.work-XXXXXX". Throws std::runtime_error
    // "<besidePath>: cannot make a work folder beside it: <reason>".
    explicit WorkFolder(const std::string& besidePath);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // The folder's absolute path, and the absolute path of name inside it.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace disc
