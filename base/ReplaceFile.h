#pragma once

// Replacing a file as a whole: the new content goes to a temporary file of a unique name in
// the same folder, which is renamed over the old file only when all of it is written and on
// the disk. A write that fails (no room, no permission) or is abandoned leaves the old file
// as it was and no temporary file behind.

#include <string>
#include <string_view>

#include <sys/types.h>

namespace base {

class ReplaceFile {
public:
    // Prepares to replace the file at path, or to create it. A symbolic link is followed: its
    // target is replaced and the link stays. Refuses a target that is a folder or not a
    // regular file, or an existing file this process may not write. Throws
    // std::runtime_error "<path>: <what>: <reason>".
    explicit ReplaceFile(const std::string& path);
    // Removes the temporary file unless commit() has put it in place.
    ~ReplaceFile();
    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    // Appends bytes to the new content.
    void write(std::string_view bytes);

    // The temporary file, for a writer that opens it by name itself (FFmpeg's muxer): what it
    // writes there becomes the new content. Hidden (its name starts with a dot), beside the
    // file it replaces.
    const std::string& temporaryPath() const { return temporaryPath_; }

    // The path as given, which the error messages name.
    const std::string& path() const { return path_; }

    // Puts the new content in place: the permission bits of a file it replaces, then flushed
    // to the disk and renamed over the target. Once; the temporary is gone afterwards, also
    // when this throws.
    void commit();

private:
    std::string path_;
    std::string target_;
    std::string temporaryPath_;
    int fd_ = -1;
    bool replacesFile_ = false;
    mode_t oldMode_ = 0;
    bool committed_ = false;
};

// Writes content as the whole of the file at path through a ReplaceFile.
void ReplaceFileContent(const std::string& path, std::string_view content);

} // namespace base
