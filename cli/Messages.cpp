/*
 * Chooses the stream for non-error messages: the standard error, or under quiet a null device
 * opened once.
 */
#include "Messages.h"

#include <memory>

namespace cli {
namespace {

bool quiet = false;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

FILE* sink()
{
    // The null device is opened on first quiet use and closed at exit; if it cannot be opened,
    // messages still go to the standard error.
    static const std::unique_ptr<FILE, FileCloser> nowhere(std::fopen("/dev/null", "w"));
    return nowhere ? nowhere.get() : stderr;
}

} // namespace

void SetQuiet(bool q)
{
    quiet = q;
}

FILE* Messages()
{
    return quiet ? sink() : stderr;
}

} // namespace cli
