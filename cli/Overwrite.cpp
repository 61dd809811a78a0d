#include "Overwrite.h"

#include "StandardOutput.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

// Asks on the standard error and reads the answer from the standard input.
bool userAgrees(const std::string& path)
{
    std::fprintf(stderr, "overwrite %s? [y/N] ", path.c_str());
    std::fflush(stderr);
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES";
}

} // namespace

void CheckOverwrite(const std::string& path, const Args& args)
{
    if (args.has("-y") && args.has("-n"))
        throw UsageError("give -y or -n, not both");
    struct stat info = {};
    if (WritesToStandardOutput(path) || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return; // a new file, a FIFO, a device; a folder is refused by the writer by name
    if (args.has("-y"))
        return;
    if (args.has("-n"))
        throw std::runtime_error(path + ": the file exists and -n says not to overwrite it");
    if (!::isatty(STDIN_FILENO))
        throw std::runtime_error(path + ": the file exists; give -y to overwrite it");
    if (!userAgrees(path))
        throw std::runtime_error(path + ": the file exists and was not overwritten");
}

} // namespace cli
