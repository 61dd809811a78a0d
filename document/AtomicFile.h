#pragma once

// Replacing a file as a whole: the new content goes to a temporary file in the same folder,
// which is then renamed over the old one. A save that fails (no room, no permission) leaves
// the old file as it was.

#include <string>
#include <string_view>

namespace document {

// Reads the whole file. Throws std::runtime_error naming the file and the reason.
std::string ReadWholeFile(const std::string& path);

// Writes content as the whole of the file at path (following a symbolic link to its target),
// keeping the permission bits of a file it replaces. Throws std::runtime_error naming the
// file and the reason; the old file is then unchanged and no temporary file is left.
void ReplaceFileContent(const std::string& path, std::string_view content);

} // namespace document
