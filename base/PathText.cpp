/*
 * Byte-level path text helpers with "/" as the only delimiter; nothing here reads the file system.
 */
#include "PathText.h"

namespace base {

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - ('a' - 'A'));
    return out;
}

std::string_view FileExtension(std::string_view path)
{
    // The later of "." and "/" decides: "/a.b/c" ends in a slash, so it has no extension, while
    // "/a/b.tar.gz" gives ".gz".
    const size_t dot = path.find_last_of("./");
    if (dot == std::string_view::npos || path[dot] != '.')
        return {};
    return path.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext)
{
    const std::string_view current = FileExtension(path);
    // "photo.jpg" with ".png" keeps "photo" and gives "photo.png"; "photo" keeps all of itself.
    std::string out(path.substr(0, path.size() - current.size()));
    return out.append(ext);
}

std::string_view FolderPart(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::string DuplicateTestKey(std::string_view path)
{
    // Unsigned, so bytes from 0x80 up (UTF-8) are kept.
    auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!path.empty() && trimmed(path.front()))
        path.remove_prefix(1);
    while (!path.empty() && trimmed(path.back()))
        path.remove_suffix(1);
    return std::string(path);
}

} // namespace base
