#include "PixelMemory.h"

#include <sys/mman.h>

#include <cstring>

namespace effects {
namespace {

// From this size on, pictures are mapped on their own with large pages asked for; never in
// the address sanitizer's build, which watches the bounds of heap memory only.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kLargePictureBytes = size_t(-1);
#else
constexpr size_t kLargePictureBytes = size_t(4) << 20;
#endif

// Heap pictures start on a 64-byte boundary, as FFmpeg's planes do: the widest vector loads
// of its decoders and of the pixel loops here may be aligned ones.
constexpr std::align_val_t kPixelAlignment{64};

} // namespace

void* AllocatePixels(size_t bytes)
{
    if (bytes < kLargePictureBytes)
        return ::operator new(bytes, kPixelAlignment);
    void* memory
        = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(memory, bytes, MADV_HUGEPAGE); // a hint: without large pages it works as before
    return memory;
}

void* AllocateZeroedPixels(size_t bytes)
{
    void* memory = AllocatePixels(bytes);
    if (bytes < kLargePictureBytes)
        std::memset(memory, 0, bytes);
    return memory;
}

void FreePixels(void* memory, size_t bytes) noexcept
{
    if (!memory)
        return;
    if (bytes < kLargePictureBytes)
        ::operator delete(memory, kPixelAlignment);
    else
        ::munmap(memory, bytes);
}

} // namespace effects
