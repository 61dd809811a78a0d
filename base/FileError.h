#pragma once

#include <stdexcept>
#include <string>

namespace base {

// A user's file that cannot be used: what is wrong with it (kind), which file (path) and the
// reason in the program's own words, with the library's or the system's text after it where
// it has one (detail). what() is "<path>: <detail>", the line the command line prints; the
// window words the kind as a sentence of its own and shows the detail after it.
class FileError : public std::runtime_error {
public:
    enum class Kind {
        Missing, // no file of that name
        Unreadable, // there, but cannot be opened or read, or not a regular file
        UnknownType, // an extension that names no type the program reads
        NotOfType, // the content is not of the type its name claims
        Damaged, // of its type, but broken or cut short
        TooLarge, // beyond the program's limits
        Unsupported, // of its type, in a variant that is not read
        NotWritable, // a file to be written that cannot be made or written
    };

    FileError(Kind kind, std::string path, std::string detail)
        : std::runtime_error(path + ": " + detail)
        , kind_(kind)
        , path_(std::move(path))
        , detail_(std::move(detail))
    {
    }

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    const std::string& detail() const { return detail_; }

private:
    Kind kind_;
    std::string path_;
    std::string detail_;
};

} // namespace base
