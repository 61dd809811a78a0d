/*
 * Keeps up to eight paths in static slots that a signal handler can read without allocating; an
 * atomic state per slot says whether its path is complete.
 */
#include "PendingRemoval.h"

#include <atomic>
#include <climits>
#include <cstring>

#include <unistd.h>

namespace base {
namespace {

// A slot is Free, being written or cleared (Busy: the handler passes it by), or Listed.
enum SlotState : int { Free, Busy, Listed };

constexpr int kSlots = 8;

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX] = {};
};

Slot slots[kSlots];

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the states");

} // namespace

PendingRemoval::PendingRemoval(const std::string& path)
{
    if (path.empty() || path.size() >= PATH_MAX)
        return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        // Claiming Free as Busy first keeps two writers from taking one slot and keeps the handler
        // from reading a half-copied path.
        if (!slots[i].state.compare_exchange_strong(expected, Busy))
            continue;
        std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
        slots[i].state.store(Listed);
        slot_ = i;
        return;
    }
}

PendingRemoval::~PendingRemoval()
{
    if (slot_ < 0)
        return;
    // Busy before the path is cleared, so the handler skips the slot meanwhile.
    slots[slot_].state.store(Busy);
    slots[slot_].path[0] = '\0';
    slots[slot_].state.store(Free);
}

void RemovePendingFilesNow() noexcept
{
    for (Slot& slot : slots) {
        if (slot.state.load() == Listed)
            ::unlink(slot.path);
    }
}

} // namespace base
