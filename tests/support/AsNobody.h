#pragma once

// Runs a piece of a test as an ordinary user: in a child process as "nobody" when the tests
// run as the superuser (who may write anything), else in this process.

#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_helpers {

// Returns what body returns; 98 when the child did not end normally, 99 when it could not
// become "nobody".
inline int RunAsNobody(const std::function<int()>& body)
{
    if (::geteuid() != 0)
        return body();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

} // namespace testing_helpers
