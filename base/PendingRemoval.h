#pragma once

// The names of the temporary files that exist while a file is being written, kept where a
// signal handler that ends the program at once can reach them: it removes them, and a file
// that was still being written leaves nothing behind.

#include <string>

namespace base {

// Lists one name for as long as the object lives. A name that does not fit (longer than a
// path may be, or more than a handful of writes at once) is not listed; the write goes on.
class PendingRemoval {
public:
    explicit PendingRemoval(const std::string& path);
    ~PendingRemoval();
    PendingRemoval(const PendingRemoval&) = delete;
    PendingRemoval& operator=(const PendingRemoval&) = delete;

private:
    int slot_ = -1;
};

// Removes every listed file. Async-signal-safe: it only reads the list and calls unlink.
void RemovePendingFilesNow() noexcept;

} // namespace base
