#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// The number of scans (start-of-scan markers) of a JPEG held in memory, counted by walking
// its marker segments and skipping each scan's entropy-coded data; stops at the end of the
// image. A progressive JPEG's decoder walks the whole picture once per scan, so the count
// bounds the work a file can ask for: real files have fewer than 20.
int64_t CountJpegScans(const uint8_t* bytes, size_t size);

// The same count for a JPEG fed a piece at a time, so that a file can be checked without
// holding it whole: the pieces fed one after the other give the count of their joined bytes.
class JpegScanCounter {
public:
    void feed(const uint8_t* bytes, size_t size);
    int64_t scans() const { return scans_; }

private:
    enum class State {
        Start, // the start-of-image marker's two bytes
        Between, // between segments: bytes other than 0xff are skipped
        Marker, // after an 0xff: the marker byte (or a fill byte)
        Length, // a segment's two length bytes
        Segment, // a segment's bytes after its length
        Coded, // a scan's entropy-coded data
        CodedFF, // an 0xff in the coded data: a stuffed zero, a restart or a marker
        Ended, // after the end-of-image marker
    };

    void step(uint8_t byte);
    void marker(uint8_t byte);
    void segmentLength();

    State state_ = State::Start;
    int64_t scans_ = 0;
    size_t left_ = 2; // bytes still to skip (Start, Segment) or to read (Length)
    uint8_t marker_ = 0;
    uint8_t length_[2] = {0, 0};
};

// True when the JPEG held in memory ends before its image does: no end-of-image marker after
// its last start-of-scan marker (a file cut short in copying or downloading). Inside a scan's
// coded data an 0xff byte is always followed by 0x00 or a restart marker, so the two bytes
// ff d9 found there are the end of the image.
bool JpegEndsEarly(const uint8_t* bytes, size_t size);

// The same answer for a JPEG fed a piece at a time.
class JpegEndCheck {
public:
    void feed(const uint8_t* bytes, size_t size);
    bool endsEarly() const { return scanSeen_ && !endAfterScan_; }

private:
    bool afterFF_ = false; // the last byte fed was 0xff
    bool scanSeen_ = false;
    bool endAfterScan_ = false;
};

} // namespace imaging
