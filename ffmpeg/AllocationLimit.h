#pragma once

#include <cstddef>

namespace av {

// The largest block FFmpeg may allocate at once. A damaged header can make a demuxer or a
// decoder ask for a block of the size it declares: a WAV file's INFO list of 4 GB had
// FFmpeg zero 2 GB blocks for 15 s before it gave up on the file. No block the program
// needs comes near this: a photo's decode takes at most imaging::kPhotoMemoryBudget in all.
constexpr size_t kMaxAllocationBytes = size_t(512) << 20;

// Sets FFmpeg's limit for one allocation to kMaxAllocationBytes (process-wide). The readers
// of music and photo files call it before FFmpeg reads a file; calling it again does nothing
// more.
void LimitAllocations();

} // namespace av
