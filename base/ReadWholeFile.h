#pragma once

#include <string>

namespace base {

// Reads the whole of a regular file. Throws std::runtime_error naming the file and the
// reason; a pipe, a device or a folder is refused without waiting on it.
std::string ReadWholeFile(const std::string& path);

} // namespace base
