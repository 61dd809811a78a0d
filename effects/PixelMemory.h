#pragma once

#include <cstddef>
#include <new>

namespace effects {

// Memory for pixels. A picture of several megabytes (a photo at its decoded size) takes memory
// the system backs with large pages where it can: filling it then takes a few hundred page
// faults instead of one every 4 KB, and page faults are costly on virtual machines (a
// 12-megapixel picture took some 12,000). Smaller pictures come from the heap, on a 64-byte
// boundary.
void* AllocatePixels(size_t bytes);
// The same, every byte zero (a large picture's fresh mapping is zero already: no writing).
void* AllocateZeroedPixels(size_t bytes);
void FreePixels(void* memory, size_t bytes) noexcept;

template <typename T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        if (count > size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocatePixels(count * sizeof(T)));
    }
    void deallocate(T* memory, size_t count) noexcept { FreePixels(memory, count * sizeof(T)); }

    template <typename U>
    bool operator==(const PixelAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace effects
