#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// Straight (not premultiplied) B, G, R, A pixels laid over white: out gets B, G, R and 0, so
// transparent areas show white rather than whatever colour their pixels happen to hold.
// in and out may be the same row.
void CompositeOnWhite(const uint32_t* in, uint32_t* out, size_t count);

} // namespace imaging
