// The signals that ask the program to end: the first is kept for the program to answer, a
// second ends it at once without leaving the temporary file of an unfinished write. Each case
// runs in a child process, which the signals are sent to.

#include "base/StopSignals.h"
#include "base/ReplaceFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using base::StopSignals;
using testing_helpers::ReadAll;
using testing_helpers::TempDir;

// The exit status of body run in a child process, or 1000 + the signal that ended it.
int inChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

bool readable(int fd)
{
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1;
}

TEST(StopSignals, TheFirstSignalIsKeptForTheProgram)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EQ(inChild([signal] {
                      const StopSignals signals({SIGINT, SIGTERM, SIGHUP});
                      if (signals.received() != 0 || readable(signals.notifyFd()))
                          return 1;
                      ::raise(signal);
                      return signals.received() == signal && readable(signals.notifyFd()) ? 0 : 2;
                  }),
                  0)
            << signal;
    }
}

TEST(StopSignals, ASecondSignalEndsTheProgramAndRemovesItsTemporaryFile)
{
    for (const auto kind :
         {base::TemporaryFile::Kind::Named, base::TemporaryFile::Kind::UnnamedWherePossible}) {
        TempDir dir;
        const std::string path = dir.write("show.mpg", "earlier video");
        EXPECT_EQ(inChild([&] {
                      const StopSignals signals({SIGINT, SIGTERM});
                      base::ReplaceFile file(path, kind);
                      file.write("half a video");
                      ::raise(SIGINT);
                      ::raise(SIGTERM);
                      return 3; // not reached
                  }),
                  StopSignals::ExitStatus(SIGINT));
        EXPECT_EQ(ReadAll(path), "earlier video");
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"show.mpg"});
    }
}

TEST(StopSignals, AnIgnoredSignalStaysIgnoredAndTheOldHandlingComesBack)
{
    EXPECT_EQ(inChild([] {
                  ::signal(SIGHUP, SIG_IGN);
                  {
                      const StopSignals signals({SIGHUP, SIGTERM});
                      ::raise(SIGHUP);
                      if (signals.received() != 0)
                          return 1;
                  }
                  ::raise(SIGHUP); // still ignored
                  ::raise(SIGTERM); // the default again: ends the process
                  return 2;
              }),
              1000 + SIGTERM);
}

} // namespace
