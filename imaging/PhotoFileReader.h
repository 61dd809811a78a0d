#pragma once

#include "ffmpeg/AvPtr.h"
#include "ffmpeg/RegularFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace imaging {

// Reads a whole photo file into a packet (with the zero padding FFmpeg's decoders expect),
// opened by the program's one opening rule (av::OpenRegularFile: regular files only). Files
// larger than kMaxPhotoFileBytes are refused.
av::PacketPtr ReadPhotoFile(const std::string& path);

// A photo file read a piece at a time into one buffer, opened and refused as ReadPhotoFile
// does. A check that looks at every byte of a big file once reads it so, without holding it
// whole: a piece stays in the processor's cache while it is looked at.
class PhotoFilePieces {
public:
    PhotoFilePieces(const std::string& path, size_t pieceBytes);

    // The file's size when it was opened.
    int64_t fileBytes() const { return size_; }
    // The next piece of the file; empty at its end.
    std::span<const uint8_t> next();
    // Starts again from the file's first byte.
    void rewind();

private:
    std::string path_;
    av::FileDescriptor file_;
    int64_t size_ = 0;
    std::vector<uint8_t> buffer_;
};

// A photo file opened and refused as ReadPhotoFile does, read at any offset: for a decoder
// that fetches the parts of a file it needs, in its own order, so that the file is never held
// whole beside the decoder's own copy of its pixel data.
class PhotoFileAt {
public:
    explicit PhotoFileAt(const std::string& path);

    // The file's size when it was opened.
    int64_t fileBytes() const { return size_; }
    // Reads up to size bytes from offset on; fewer at the end of the file. Throws
    // base::FileError "<path>: cannot read file: <reason>" when the system cannot read it.
    size_t read(int64_t offset, uint8_t* to, size_t size) const;

private:
    std::string path_;
    av::FileDescriptor file_;
    int64_t size_ = 0;
};

} // namespace imaging
