#include "JpegScans.h"

#include <algorithm>
#include <cstring>

namespace imaging {
namespace {

bool isStandalone(uint8_t marker)
{
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
}

// The offset of the next 0xff byte from at on, or size (memchr: the compressed data between
// markers is most of a photo file, and a byte loop over it costs more than the check needs).
size_t nextFF(const uint8_t* p, size_t size, size_t at)
{
    if (at >= size)
        return size;
    const void* found = std::memchr(p + at, 0xff, size - at);
    return found ? size_t(static_cast<const uint8_t*>(found) - p) : size;
}

} // namespace

int64_t CountJpegScans(const uint8_t* p, size_t size)
{
    JpegScanCounter counter;
    counter.feed(p, size);
    return counter.scans();
}

void JpegScanCounter::feed(const uint8_t* p, size_t size)
{
    size_t at = 0;
    while (at < size && state_ != State::Ended) {
        if (state_ == State::Start || state_ == State::Segment) {
            const size_t skipped = std::min(left_, size - at);
            at += skipped;
            left_ -= skipped;
            if (left_ == 0)
                state_
                    = state_ == State::Segment && marker_ == 0xda ? State::Coded : State::Between;
        } else if (state_ == State::Coded || state_ == State::Between) {
            at = nextFF(p, size, at);
            if (at < size) {
                state_ = state_ == State::Coded ? State::CodedFF : State::Marker;
                ++at;
            }
        } else {
            step(p[at++]);
        }
    }
}

// One byte after an 0xff, or of a segment's length.
void JpegScanCounter::step(uint8_t byte)
{
    if (state_ == State::Length) {
        length_[2 - left_] = byte;
        if (--left_ == 0)
            segmentLength();
        return;
    }
    if (state_ == State::CodedFF) {
        // A stuffed zero or a restart marker is part of the coded data; another 0xff is a fill
        // byte before the marker that ends it.
        if (byte == 0 || (byte >= 0xd0 && byte <= 0xd7))
            state_ = State::Coded;
        else if (byte != 0xff)
            marker(byte);
        return;
    }
    if (byte != 0xff) // State::Marker; a second 0xff is a fill byte
        marker(byte);
}

void JpegScanCounter::marker(uint8_t byte)
{
    if (byte == 0xd9) {
        state_ = State::Ended;
        return;
    }
    if (isStandalone(byte)) {
        state_ = State::Between;
        return;
    }
    marker_ = byte;
    state_ = State::Length;
    left_ = 2;
}

// The segment's length counts its two length bytes. A length under 2 points back into them;
// read again they would be zeros and a one, neither of them a marker, so what follows the
// segment starts after them all the same.
void JpegScanCounter::segmentLength()
{
    const size_t length = (size_t(length_[0]) << 8) | length_[1];
    if (marker_ == 0xda)
        ++scans_;
    left_ = length > 2 ? length - 2 : 0;
    if (left_ > 0)
        state_ = State::Segment;
    else
        state_ = marker_ == 0xda ? State::Coded : State::Between;
}

bool JpegEndsEarly(const uint8_t* bytes, size_t size)
{
    JpegEndCheck check;
    check.feed(bytes, size);
    return check.endsEarly();
}

// Looks at each 0xff and the byte after it: ff da starts a scan, ff d9 after one ends the image
// (no scan: the decoder refuses the file, which is not this check's to say).
void JpegEndCheck::feed(const uint8_t* p, size_t size)
{
    for (size_t at = 0; at < size;) {
        if (afterFF_) {
            if (p[at] == 0xda) {
                scanSeen_ = true;
                endAfterScan_ = false;
            } else if (p[at] == 0xd9 && scanSeen_) {
                endAfterScan_ = true;
            }
            afterFF_ = false;
        }
        at = nextFF(p, size, at);
        if (at < size) {
            afterFF_ = true;
            ++at;
        }
    }
}

} // namespace imaging
