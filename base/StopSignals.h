#pragma once

// The signals that ask a program to end (SIGINT, SIGTERM, SIGHUP), turned into a request to
// stop that the program answers at a point of its choosing, as it answers its Stop command.

#include <csignal>
#include <initializer_list>
#include <vector>

namespace base {

// Catches the given signals for as long as the object lives; one object at a time. The first
// signal is recorded: received() gives it, and a byte becomes readable at notifyFd() for an
// event loop that watches it. A second one ends the program at once: the temporary files of
// unfinished writes are removed (PendingRemoval; unnamed ones need nothing) and it exits with
// ExitStatus() of the first. A signal that was ignored when the object was made (nohup, a
// background job) stays ignored.
class StopSignals {
public:
    explicit StopSignals(std::initializer_list<int> numbers);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal caught, or 0.
    int received() const;
    // Readable once a signal has been caught; never written to again.
    int notifyFd() const { return readFd_; }

    // The exit status of a program that ends because of signal: 128 + its number, as a
    // shell reports a program that the signal ended.
    static int ExitStatus(int signal) { return 128 + signal; }

private:
    struct Caught {
        int signal;
        struct sigaction previous;
    };
    std::vector<Caught> caught_;
    int readFd_ = -1;
};

} // namespace base
