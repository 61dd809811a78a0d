#pragma once

namespace base {

// Makes every thread of the program allocate from one shared pool of the C library's
// allocator instead of a pool a thread. A conversion decodes photos of tens of megabytes on
// reader threads that take turns; with a pool a thread, what one reader freed stayed with it
// while the other allocated anew (four 24-megapixel HEIC photos: 464 MB at the peak against
// 314 MB with one pool). The program's threads allocate a few buffers a frame, so they
// hardly ever wait for each other. Called first thing in main().
void ShareMemoryArenas();

} // namespace base
