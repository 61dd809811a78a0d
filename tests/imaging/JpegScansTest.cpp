// Counting a JPEG's scans and finding a JPEG cut short: a file fed in pieces of any size gives
// the answers of the plain walk over the whole file, on well-formed and damaged marker streams.

#include "imaging/JpegScans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The count by the plain walk: every marker segment skipped by its length, each scan's coded
// data searched byte by byte for the marker that ends it.
int64_t walkCount(const Bytes& p)
{
    const size_t size = p.size();
    int64_t scans = 0;
    size_t at = 2;
    while (at + 4 <= size) {
        if (p[at] != 0xff || p[at + 1] == 0xff) {
            ++at;
            continue;
        }
        const uint8_t marker = p[at + 1];
        if (marker == 0xd9)
            break;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        at += 2 + ((size_t(p[at + 2]) << 8) | p[at + 3]);
        if (marker != 0xda)
            continue;
        ++scans;
        for (; at + 1 < size; ++at)
            if (p[at] == 0xff && p[at + 1] != 0 && p[at + 1] != 0xff
                && !(p[at + 1] >= 0xd0 && p[at + 1] <= 0xd7))
                break;
        if (at + 1 >= size)
            at = size;
    }
    return scans;
}

// Whether the file ends early by the plain search: the last ff da, then an ff d9 after it.
bool walkEndsEarly(const Bytes& p)
{
    size_t lastScan = 0;
    for (size_t at = 0; at + 1 < p.size(); ++at)
        if (p[at] == 0xff && p[at + 1] == 0xda)
            lastScan = at;
    if (lastScan == 0)
        return false;
    for (size_t at = lastScan + 2; at + 1 < p.size(); ++at)
        if (p[at] == 0xff && p[at + 1] == 0xd9)
            return false;
    return true;
}

// A JpegScanCounter or a JpegEndCheck fed the bytes in pieces of random sizes up to largest.
template <typename Reader>
Reader fedInPieces(const Bytes& p, std::mt19937& random, size_t largest)
{
    Reader reader;
    for (size_t at = 0; at < p.size();) {
        const size_t piece = std::min(p.size() - at, 1 + random() % largest);
        reader.feed(p.data() + at, piece);
        at += piece;
    }
    return reader;
}

int64_t countInPieces(const Bytes& p, std::mt19937& random, size_t largest)
{
    return fedInPieces<imaging::JpegScanCounter>(p, random, largest).scans();
}

bool endsEarlyInPieces(const Bytes& p, std::mt19937& random, size_t largest)
{
    return fedInPieces<imaging::JpegEndCheck>(p, random, largest).endsEarly();
}

// A marker stream of the kinds of bytes that matter: segments with short and odd lengths
// (0 and 1 among them), scans with stuffed zeros, restarts, fill bytes and stray bytes, an
// end of image with more after it, and a cut anywhere.
Bytes markerStream(std::mt19937& random)
{
    Bytes p = {0xff, 0xd8};
    const auto byte = [&] { return uint8_t(random()); };
    const int parts = 1 + int(random() % 12);
    for (int i = 0; i < parts; ++i) {
        switch (random() % 8) {
        case 0: // a segment, sometimes with a length under 2
        case 1: {
            const size_t length = random() % 4 == 0 ? random() % 3 : 2 + random() % 40;
            p.insert(p.end(),
                     {0xff, uint8_t(0xe0 + random() % 16), uint8_t(length >> 8), uint8_t(length)});
            for (size_t k = 2; k < length; ++k)
                p.push_back(byte());
            break;
        }
        case 2: // a scan and its coded data
        case 3: {
            const size_t length = random() % 5 == 0 ? random() % 2 : 8;
            p.insert(p.end(), {0xff, 0xda, 0, uint8_t(length)});
            for (size_t k = 2; k < length; ++k)
                p.push_back(byte());
            const int coded = int(random() % 60);
            for (int k = 0; k < coded; ++k) {
                const unsigned kind = random() % 10;
                if (kind == 0)
                    p.insert(p.end(), {0xff, 0x00});
                else if (kind == 1)
                    p.insert(p.end(), {0xff, uint8_t(0xd0 + random() % 8)});
                else if (kind == 2)
                    p.push_back(0xff);
                else
                    p.push_back(byte());
            }
            break;
        }
        case 4: // fill bytes, standalone markers and stray bytes between segments
            p.insert(p.end(), {0xff, 0xff, uint8_t(0xd0 + random() % 9), byte(), 0xff, 0x01});
            break;
        case 5:
            p.insert(p.end(), {0xff, 0xd9});
            break;
        default:
            p.push_back(byte());
        }
    }
    p.resize(p.size() - random() % std::min<size_t>(p.size(), 6));
    return p;
}

TEST(JpegScans, APlainFileCountsEachScanUpToTheEndOfImage)
{
    const Bytes file
        = {0xff, 0xd8, 0xff, 0xc2, 0,    5,    1,    2,    3, // SOF2
           0xff, 0xda, 0,    4,    9,    9,    0x12, 0xff, 0x00, 0x34, 0xff,
           0xd3, 0x56, 0xff, 0xff, 0xda, 0,    2,    0x77, 0xff, 0x00, // a fill byte, a second scan
           0xff, 0xc4, 0,    3,    7, // a table between scans
           0xff, 0xda, 0,    2,    0xaa, 0xff, 0xd9, // third scan, then the end of image
           0xff, 0xda, 0,    2};
    EXPECT_EQ(imaging::CountJpegScans(file.data(), file.size()), 3);
    EXPECT_EQ(walkCount(file), 3);
    for (size_t piece = 1; piece <= file.size(); ++piece) {
        imaging::JpegScanCounter counter;
        for (size_t at = 0; at < file.size(); at += piece)
            counter.feed(file.data() + at, std::min(piece, file.size() - at));
        EXPECT_EQ(counter.scans(), 3) << "pieces of " << piece;
    }
}

TEST(JpegScans, PiecesOfAnySizeAnswerAsThePlainWalkOverTheWholeFile)
{
    std::mt19937 random(7);
    int withScans = 0, early = 0;
    for (int i = 0; i < 4000; ++i) {
        const Bytes p = markerStream(random);
        const int64_t scans = walkCount(p);
        const bool endsEarly = walkEndsEarly(p);
        withScans += scans > 0;
        early += endsEarly;
        ASSERT_EQ(imaging::CountJpegScans(p.data(), p.size()), scans) << "stream " << i;
        ASSERT_EQ(imaging::JpegEndsEarly(p.data(), p.size()), endsEarly) << "stream " << i;
        for (const size_t largest : {1, 5, 64}) {
            ASSERT_EQ(countInPieces(p, random, largest), scans) << "stream " << i;
            ASSERT_EQ(endsEarlyInPieces(p, random, largest), endsEarly) << "stream " << i;
        }
    }
    // The streams do exercise scans, and ends both cut off and not.
    EXPECT_GT(withScans, 1000);
    EXPECT_GT(early, 500);
    EXPECT_LT(early, 3500);
}

} // namespace
