#pragma once

// Texts shown in list columns: file sizes and play times. Part of the list helpers (PubUnit)
// shared by the photo list, the music list and the music player.

#include <cstdint>
#include <string>

namespace imaging {

// A byte count as the lists show it: "512Byte" below 1024, "1.50KB" up to and including
// 1048576 bytes, "1.00MB" above; always two decimals, the third one rounded half away from
// zero (1152 gives "1.13KB"), a point as separator and no space before the unit. The count
// is 64-bit so that files of 2 GiB and more show their true size.
std::string ByteSizeText(int64_t n);

// ByteSizeText of the size of the file at path, opened for reading. Throws
// std::runtime_error naming the file and the reason when it cannot be opened.
std::string FileSizeText(const std::string& path);

// A count of 25ths of a second as "hh:mm:ss.ff"; each field has at least two digits, hours
// keep all of theirs ("100:00:00.00").
std::string FrameTimeText(uint64_t n);

// A play length as "hh:mm:ss": hours with at least two digits, minutes and seconds with
// exactly two. Negative lengths read as 0.
std::string PlayTimeText(int64_t seconds);

} // namespace imaging
