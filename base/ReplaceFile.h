#pragma once

// The one writer of every file the program makes. What is at the path decides how it is
// written (OutputTarget): a regular file, or nothing, is replaced as a whole: the new content
// goes to a temporary file in the same folder (TemporaryFile), which is renamed over the old
// file only when all of it is written and on the disk, with the old file's permission bits.
// A write that fails (no room, no permission) or is abandoned leaves the old file as it was
// and no temporary file behind. A symbolic link stays, and the file it names is replaced. A
// FIFO or a character device (a pipe, a terminal, /dev/null) is written to directly and
// never replaced; so is the standard output, named "-". A folder, a socket, a block device
// and a read-only file are refused before anything is written.

#include "OutputTarget.h"
#include "TemporaryFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace base {

class ReplaceFile {
public:
    // Prepares to write the file at path: creates the temporary file, or opens the stream
    // (which waits for a reader of a FIFO). Throws std::runtime_error "<path>: <what>..."
    // for a target that is refused or a temporary that cannot be made.
    explicit ReplaceFile(const std::string& path,
                         TemporaryFile::Kind temporary = TemporaryFile::Kind::UnnamedWherePossible);
    // Closes what commit() has not put in place; a temporary file goes with it.
    ~ReplaceFile();
    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    // Appends bytes to the new content.
    void write(std::string_view bytes);

    // Where the new content goes, for a writer of its own (FFmpeg's muxer). Seekable only
    // when it is a temporary file.
    int fd() const;
    // Whether the content goes straight to the path (a stream) rather than to a temporary.
    bool writesDirectly() const { return !temporary_.has_value(); }
    // The temporary file's name, hidden beside the file it replaces; empty when it has none
    // (an unnamed temporary, or a direct write).
    const std::string& temporaryPath() const;

    // The path as given, which the error messages name.
    const std::string& path() const { return path_; }

    // Puts the new content in place: the permission bits (and, where this process may give
    // them, the owner and group) of a file it replaces, then flushed to the disk and renamed
    // over the target; a stream is closed. Once; the temporary is gone afterwards, also when
    // this throws.
    void commit();

private:
    void keepOldOwnerAndMode();

    std::string path_;
    OutputTarget target_;
    std::optional<TemporaryFile> temporary_;
    int streamFd_ = -1;
    bool committed_ = false;
};

// Writes content as the whole of the file at path through a ReplaceFile.
void ReplaceFileContent(const std::string& path, std::string_view content);

} // namespace base
