/*
 * Checks the output profile table and the size and time estimates against hand-worked results.
 * Profiles are found by format and TV system or by exact name; each estimate takes a frame count,
 * a job frame rate and the profile's byte rate.
 */
#include "convert/Estimates.h"
#include "convert/OutputProfile.h"

#include <gtest/gtest.h>

using namespace convert;

TEST(OutputProfiles, ChoiceByFormatAndTvSystem)
{
    EXPECT_STREQ(SelectOutputProfile(DiscFormat::SVCD, TvSystem::PAL).Name, "SVCD-PAL");
    EXPECT_EQ(SelectOutputProfile(DiscFormat::DVD, TvSystem::NTSC).FrameWidth, 720);
    EXPECT_EQ(SelectOutputProfile(DiscFormat::VCD, TvSystem::PAL).FrameHeight, 288);
    EXPECT_EQ(FindOutputProfile("dvd-pal"), nullptr); // letter case matters
    EXPECT_EQ(FindOutputProfile("DVD-SECAM"), nullptr);
    EXPECT_DOUBLE_EQ(SelectOutputProfile(DiscFormat::VCD, TvSystem::NTSC).EncoderFrameRate,
                     30000.0 / 1001.0);
    // The job counts frames at a flat 29.97, while the encoder runs at 30000/1001, about 29.97003.
    EXPECT_EQ(JobFrameRate(TvSystem::NTSC), 29.97);
    // The VCD rates are 1150 and 1151, not 1150 twice.
    EXPECT_EQ(SelectOutputProfile(DiscFormat::VCD, TvSystem::NTSC).VideoBitRate[2], 1151);
}

TEST(Estimates, ExpectedSizeWorkedExamples)
{
    struct Case {
        const char* profile;
        int frames;
        int64_t bytes;
        const char* text;
    };
    // Sizes under a megabyte read in KB: 1024143 bytes is below 1024 x 1024, so it shows 1024143 /
    // 1024 = 1000.14KB, while 9593814 / 1048576 gives 9.15MB.
    const Case cases[] = {
        {"VCD-NTSC", 2000, 9593814, "9.15MB"},  {"VCD-NTSC", 80, 383753, "374.76KB"},
        {"VCD-PAL", 1750, 10070568, "9.60MB"},  {"SVCD-PAL", 2000, 21335632, "20.35MB"},
        {"DVD-NTSC", 80, 1024143, "1000.14KB"}, {"DVD-PAL", 2000, 31826440, "30.35MB"},
    };
    for (const Case& c : cases) {
        const OutputProfile* p = FindOutputProfile(c.profile);
        ASSERT_NE(p, nullptr);
        // The rate comes from the profile name: NTSC names get 29.97, all others 25.
        const double rate = std::string(c.profile).find("NTSC") != std::string::npos ? 29.97 : 25.0;
        EXPECT_EQ(ExpectedSizeBytes(c.frames, rate, p->BytesPerSecond), c.bytes) << c.profile;
        EXPECT_EQ(ExpectedSizeText(c.frames, rate, p->BytesPerSecond),
                  std::string("预期文件大小：") + c.text)
            << c.profile;
    }
}

TEST(Estimates, LongSlideshowsPassTwoGigabytes)
{
    // DVD-PAL passes 2^31 bytes after about 5398 seconds; the estimate stays positive, in MB.
    const int64_t bytes = ExpectedSizeBytes(5400 * 25, 25.0, 397830.5L);
    // 5400 s x 397830.5 = 2148284700 bytes, beyond the signed 32-bit range.
    EXPECT_EQ(bytes, 2148284700LL);
    EXPECT_EQ(ExpectedSizeText(5400 * 25, 25.0, 397830.5L), "预期文件大小：2048.76MB");
}

TEST(Estimates, PlayTimeAndTotals)
{
    EXPECT_EQ(PlayTimeText(67), "00:01:07");
    EXPECT_EQ(PlayTimeText(3725), "01:02:05");
    EXPECT_EQ(PlayTimeText(0), "00:00:00");
    EXPECT_EQ(PlayTimeText(360000), "100:00:00");
    // One photo, 1 second, NTSC: 30 hold frames, 80 in all, 3 seconds.
    EXPECT_EQ(TotalFrames(1, 30), 80);
    EXPECT_EQ(TotalSeconds(80, 29.97), 3);
    // Ties go to the even neighbour; 149.85, five seconds at 29.97, rounds to 150.
    EXPECT_EQ(RoundHalfEven(2.5L), 2);
    EXPECT_EQ(RoundHalfEven(3.5L), 4);
    EXPECT_EQ(RoundHalfEven(149.85L), 150);
}
