// Bit-exact output: the same frames and music give the same bytes; other frames do not.

#include "TestSlideshow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each profile makes three 30-frame files in one fixture folder: two with seed 1 and one with seed
// 2, so the folder's tone.wav is shared by all three runs.
class BitExact : public ::testing::TestWithParam<std::string> {
protected:
    // A fresh Slideshow is built for every call, so no state from an earlier run carries over;
    // only the seed and the output name change between calls.
    std::string encode(uint32_t seed, const std::string& name)
    {
        Slideshow show(profileNamed(GetParam()));
        show.frames = 30;
        show.seed = seed;
        show.music = {{dir.file("tone.wav")}};
        EXPECT_EQ(show.convert(dir.file(name), true), MclResult::Finished);
        return readFile(dir.file(name));
    }

    TempDir dir;
};

TEST_P(BitExact, SameInputsGiveTheSameBytes)
{
    writeToneWav(dir.file("tone.wav"), 44100, 2, 0.0, 0.5);
    const std::string first = encode(1, "first.mpg");
    const std::string second = encode(1, "second.mpg");
    const std::string other = encode(2, "other.mpg");
    // The size floor keeps the equality checks from passing on two empty or near-empty files.
    ASSERT_GT(first.size(), 10000u);
    EXPECT_TRUE(first == second) << "two runs with the same inputs differ";
    EXPECT_FALSE(first == other) << "other frames gave the same file";
}

INSTANTIATE_TEST_SUITE_P(Profiles, BitExact, ::testing::Values("VCD-NTSC", "DVD-PAL"),
                         [](const auto& test) {
                             std::string name = test.param;
                             // Turns "DVD-PAL" into "DVDPAL", because gtest test names may hold
                             // only letters, digits and underscores.
                             name.erase(name.find('-'), 1);
                             return name;
                         });

} // namespace
