// The queue between the decoding thread and the audio device.

#include "external/pvmp3/SampleRing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

using pvmp3::SampleRing;

namespace {

// Frame i holds (i, -i), wrapped to 16 bits.
std::vector<int16_t> numberedFrames(int first, int count)
{
    // Values are interleaved two per frame, so `count` frames fill 2 * count entries; push and pop
    // count in frames, as the 777 * 2 buffer for 777 frames shows.
    std::vector<int16_t> frames;
    for (int i = first; i < first + count; ++i) {
        frames.push_back(int16_t(i));
        frames.push_back(int16_t(-i));
    }
    return frames;
}

TEST(SampleRing, DeliversEveryFrameOnceInOrderAcrossThreads)
{
    // 200000 frames pass through a ring built with 4096, about 49 times its size, so the read and
    // write positions wrap many times; frame numbers past 32767 also wrap to negative values.
    constexpr int total = 200000;
    SampleRing ring(4096);
    std::thread producer([&ring] {
        for (int first = 0; first < total; first += 1000)
            ASSERT_TRUE(ring.push(numberedFrames(first, 1000).data(), 1000));
    });

    std::vector<int16_t> received;
    // 777 divides neither 1000 nor 4096, so pops straddle the producer's chunks and the wrap
    // point.
    std::vector<int16_t> buffer(777 * 2);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (received.size() < size_t(total) * 2 && std::chrono::steady_clock::now() < limit) {
        const size_t got = ring.pop(buffer.data(), 777);
        // Only the first `got` frames are sound and the rest of the buffer is silence, so only got
        // * 2 values are kept.
        received.insert(received.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(got) * 2);
        if (got == 0)
            std::this_thread::yield();
    }
    ring.cancel(); // releases the producer should the consumer have given up
    producer.join();
    EXPECT_EQ(received, numberedFrames(0, total));
}

TEST(SampleRing, FillsWhatIsMissingWithSilence)
{
    SampleRing ring(64);
    ASSERT_TRUE(ring.push(numberedFrames(1, 10).data(), 10));
    // Filled with 99 so that any entry pop leaves unwritten would show.
    std::vector<int16_t> out(16 * 2, 99);
    EXPECT_EQ(ring.pop(out.data(), 16), 10u);
    std::vector<int16_t> expected = numberedFrames(1, 10);
    expected.resize(16 * 2, 0);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(ring.pop(out.data(), 16), 0u);
    EXPECT_EQ(out, std::vector<int16_t>(16 * 2, 0));
}

TEST(SampleRing, CancelReleasesAWaitingPushAndResetEmpties)
{
    SampleRing ring(8);
    bool pushed = true;
    std::thread producer([&] { pushed = ring.push(numberedFrames(0, 20).data(), 20); });
    ring.cancel(); // whether the push waits already or not, it must give up
    producer.join();
    EXPECT_FALSE(pushed);
    // The cancel stays in force: even a one-frame push that would fit fails.
    EXPECT_FALSE(ring.push(numberedFrames(0, 1).data(), 1));

    // Reset drops whatever the cancelled push left and lifts the cancel, so the ring works again
    // from empty.
    ring.reset();
    std::vector<int16_t> out(8 * 2);
    EXPECT_EQ(ring.pop(out.data(), 8), 0u);
    EXPECT_TRUE(ring.push(numberedFrames(5, 8).data(), 8));
    EXPECT_EQ(ring.pop(out.data(), 8), 8u);
    EXPECT_EQ(out, numberedFrames(5, 8));
}

} // namespace
