#include "convert/ReadyFrames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace convert;
using namespace std::chrono_literals;

namespace {

ReadyFrame answer(bool skip)
{
    ReadyFrame frame;
    frame.Answer.Skip = skip;
    return frame;
}

} // namespace

// Frames come out in the order they went in; a full queue holds the drawing thread back until
// the encoder takes one; an empty one lets the encoder go back to its events after the wait.
TEST(ReadyFrames, KeepsOrderAndBoundsHowFarTheDrawingRunsAhead)
{
    ReadyFrames queue(2);
    ReadyFrame out;
    EXPECT_FALSE(queue.pop(out, 1ms));
    std::atomic<int> pushed = 0;
    std::thread drawer([&] {
        for (int i = 0; i < 4; ++i) {
            queue.push(answer(i % 2 == 1));
            ++pushed;
        }
    });
    while (pushed < 2)
        std::this_thread::yield();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(pushed, 2) << "the third frame waits for room";
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(queue.pop(out, 5s)) << i;
        EXPECT_EQ(out.Answer.Skip, i % 2 == 1) << i;
    }
    drawer.join();
    EXPECT_FALSE(queue.pop(out, 1ms));
}

// Closing the queue (the run ended, by Stop or an error) releases a drawing thread that waits
// for room, drops what was drawn ahead, and refuses frames from then on.
TEST(ReadyFrames, CloseReleasesAWaitingDrawerAndDropsTheRest)
{
    ReadyFrames queue(1);
    ASSERT_TRUE(queue.push(answer(false)));
    std::atomic<bool> result = true;
    std::thread drawer([&] { result = queue.push(answer(true)); });
    std::this_thread::sleep_for(20ms);
    queue.close();
    drawer.join();
    EXPECT_FALSE(result);
    ReadyFrame out;
    EXPECT_FALSE(queue.pop(out, 1ms));
    EXPECT_FALSE(queue.push(answer(false)));
}
