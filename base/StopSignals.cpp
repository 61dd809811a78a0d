/*
 * Installs one handler for the given signals that records the first signal and writes its number
 * as one byte to a non-blocking pipe whose read end the owner watches, so a full pipe cannot block
 * the handler; any later watched signal removes the pending files and ends the process at once.
 * Only one StopSignals may exist at a time, and its destructor restores the actions it replaced.
 */
#include "StopSignals.h"

#include "PendingRemoval.h"

#include <atomic>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace base {
namespace {

std::atomic<int> firstSignal{0};
std::atomic<int> notifyWriteFd{-1};
std::atomic<bool> watching{false};

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler uses them");

// Async-signal-safe: atomics, write, unlink and _exit only.
extern "C" void onStopSignal(int signal)
{
    int first = 0;
    // Only the first signal wins the exchange; on failure first holds that signal, so a later one
    // exits with the status of the signal that started the stop.
    if (firstSignal.compare_exchange_strong(first, signal)) {
        // write can change errno, which the interrupted code may be about to read.
        const int savedErrno = errno;
        const unsigned char byte = static_cast<unsigned char>(signal);
        if (::write(notifyWriteFd.load(), &byte, 1) != 1) {
            // The pipe is there until the handler is gone; nothing else can be done here.
        }
        errno = savedErrno;
        return;
    }
    RemovePendingFilesNow();
    ::_exit(StopSignals::ExitStatus(first));
}

} // namespace

StopSignals::StopSignals(std::initializer_list<int> numbers)
{
    if (watching.exchange(true))
        throw std::logic_error("signals are watched already");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        watching.store(false);
        throw std::runtime_error("cannot watch for signals: no pipe");
    }
    readFd_ = fds[0];
    notifyWriteFd.store(fds[1]);
    firstSignal.store(0);

    struct sigaction action { };
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : numbers)
        sigaddset(&action.sa_mask, signal); // one handler at a time: the second waits
    for (const int signal : numbers) {
        Caught caught{signal, {}};
        // A signal ignored before the watch stays ignored and is not restored later.
        if (::sigaction(signal, nullptr, &caught.previous) != 0
            || caught.previous.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(signal, &action, nullptr) == 0)
            caught_.push_back(caught);
    }
}

StopSignals::~StopSignals()
{
    for (const Caught& caught : caught_)
        ::sigaction(caught.signal, &caught.previous, nullptr);
    ::close(notifyWriteFd.exchange(-1));
    ::close(readFd_);
    firstSignal.store(0);
    watching.store(false);
}

int StopSignals::received() const
{
    return firstSignal.load();
}

} // namespace base
