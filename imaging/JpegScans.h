#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// The number of scans (start-of-scan markers) of a JPEG held in memory, counted by walking
// its marker segments and skipping each scan's entropy-coded data; stops at the end of the
// image. A progressive JPEG's decoder walks the whole picture once per scan, so the count
// bounds the work a file can ask for: real files have fewer than 20.
int64_t CountJpegScans(const uint8_t* bytes, size_t size);

// True when the JPEG held in memory ends before its image does: no end-of-image marker after
// its last start-of-scan marker (a file cut short in copying or downloading). Inside a scan's
// coded data an 0xff byte is always followed by 0x00 or a restart marker, so the two bytes
// ff d9 found there are the end of the image.
bool JpegEndsEarly(const uint8_t* bytes, size_t size);

} // namespace imaging
