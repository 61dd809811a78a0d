/*
 * Makes a uniquely named hidden folder beside a target file for intermediate files. The destructor
 * removes it with all its contents.
 */
#include "WorkFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace disc {

namespace fs = std::filesystem;

WorkFolder::WorkFolder(const std::string& besidePath)
{
    const fs::path target = fs::absolute(besidePath);
    // For example, "/a/show.cue" gives "/a/.show.cue.work-XXXXXX". mkdtemp replaces the X's in
    // place, which is why a writable buffer ending in a null byte is used.
    std::string pattern
        = (target.parent_path() / ("." + target.filename().string() + ".work-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        throw std::runtime_error(
            besidePath + ": cannot make a work folder beside it: " + std::strerror(errno));
    path_ = name.data();
}

WorkFolder::~WorkFolder()
{
    std::error_code ignored;
    // Failures are ignored, so the destructor never throws.
    fs::remove_all(path_, ignored);
}

} // namespace disc
