// Each of the six profiles gives a file with the disc's streams that its authoring tool
// accepts without a remark.

#include "StreamInspection.h"
#include "TestSlideshow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport;

namespace {

class ProfileOutput : public ::testing::TestWithParam<Profile> {
protected:
    void SetUp() override
    {
        if (!toolAvailable("ffprobe"))
            GTEST_SKIP() << "ffprobe is not installed";
        writeToneWav(dir.file("tone.wav"), 44100, 2, 0.0, 1.0);
    }

    // Two and a half seconds of video over one second of music.
    MclResult encode(Slideshow& show)
    {
        show.frames = static_cast<int>(std::lround(2.5 * GetParam().frameRate));
        show.music = {{dir.file("tone.wav")}};
        return show.convert(output);
    }

    TempDir dir;
    std::string output = dir.file("show.mpg");
};

TEST_P(ProfileOutput, HasTheDiscStreams)
{
    const Profile& p = GetParam();
    Slideshow show(p);
    ASSERT_EQ(encode(show), MclResult::Finished);
    EXPECT_TRUE(show.warnings.empty());
    EXPECT_EQ(show.skippedFrames, 1);
    ASSERT_EQ(int(show.notifiedFrames.size()), show.frames);
    EXPECT_EQ(show.notifiedFrames.front(), 0);
    EXPECT_EQ(show.notifiedFrames.back(), show.frames - 1);

    const ProbedFile file = probe(output);
    ASSERT_EQ(file.error, "");
    const ProbedStream& v = file.video;
    EXPECT_EQ(v.at("codec_name"), p.videoCodecName);
    EXPECT_EQ(v.at("width"), std::to_string(p.width));
    EXPECT_EQ(v.at("height"), std::to_string(p.height));
    EXPECT_EQ(v.at("r_frame_rate"), p.frameRateText);
    EXPECT_EQ(v.at("pix_fmt"), "yuv420p");
    // Exactly the frames handed over, without the one that came with MclSourceSkip.
    EXPECT_EQ(v.at("nb_read_frames"), std::to_string(show.frames));
    if (p.mpeg2) {
        EXPECT_EQ(v.at("display_aspect_ratio"), "4:3");
    } else {
        // MPEG-1 codes a pixel shape from a table: the nearest entry to a 4:3 picture.
        const auto colon = v.at("display_aspect_ratio").find(':');
        const double dar = std::stod(v.at("display_aspect_ratio").substr(0, colon))
            / std::stod(v.at("display_aspect_ratio").substr(colon + 1));
        EXPECT_NEAR(dar, 4.0 / 3.0, 0.03);
    }

    const ProbedStream& a = file.audio;
    EXPECT_EQ(a.at("codec_name"), p.audioCodecName);
    EXPECT_EQ(a.at("sample_rate"), std::to_string(p.sampleRate));
    EXPECT_EQ(a.at("channels"), "2");
    EXPECT_EQ(a.at("bit_rate"), std::to_string(p.audioBitRate * 1000));
}

TEST_P(ProfileOutput, VideoSyntaxSuitsTheDisc)
{
    const Profile& p = GetParam();
    Slideshow show(p);
    ASSERT_EQ(encode(show), MclResult::Finished);
    const VideoSyntax syntax = readVideoSyntax(output);
    EXPECT_EQ(syntax.pictures, show.frames);
    EXPECT_EQ(syntax.vbvBufferBits, p.vbvBits);
    // A Video CD's video has a constant rate, the others the profile's maximum.
    const int64_t rate = 1000LL * (p.disc == "VCD" ? p.videoTarget : p.videoMaximum);
    EXPECT_EQ(syntax.headerBitRate, (rate + 399) / 400 * 400);
    ASSERT_GE(syntax.gopLengths.size(), 3u);
    EXPECT_TRUE(syntax.allGopsClosed);
    EXPECT_TRUE(syntax.allGopsStartWithI);
    for (size_t g = 0; g + 1 < syntax.gopLengths.size(); ++g)
        EXPECT_EQ(syntax.gopLengths[g], p.gopLength) << "group " << g;
    EXPECT_LE(syntax.gopLengths.back(), p.gopLength);
    if (p.disc == "SVCD")
        EXPECT_EQ(syntax.scanOffsetPictures, show.frames);
    else
        EXPECT_EQ(syntax.scanOffsetPictures, 0);
}

TEST_P(ProfileOutput, SoundIsTheMusicThenSilenceForTheWholeVideo)
{
    Slideshow show(GetParam());
    ASSERT_EQ(encode(show), MclResult::Finished);
    const SoundTrack sound = readSoundTrack(output);
    // Whole frames of sound: at most one frame (1152 or 1536 samples) past the video.
    EXPECT_GE(sound.seconds, show.videoSeconds() - 1e-6);
    EXPECT_LE(sound.seconds, show.videoSeconds() + 0.035);
    EXPECT_GT(sound.peakBetween(0.1, 0.9), 0.2); // the tone (RMS of a 0.5 sine: 0.35)
    EXPECT_LT(sound.peakBetween(1.1, 2.4), 0.01); // silence after the music
    ASSERT_EQ(show.audioItemsDone.size(), 1u);
    EXPECT_NEAR(show.audioItemsDone[0].second, 1.0, 0.001);
}

TEST_P(ProfileOutput, IsAcceptedByTheAuthoringTool)
{
    const Profile& p = GetParam();
    if (!toolAvailable(p.tool))
        GTEST_SKIP() << p.tool << " is not installed";
    Slideshow show(p);
    ASSERT_EQ(encode(show), MclResult::Finished);
    const auto complaints = authoringComplaints(p.tool, p.disc, p.tvSystem, output);
    EXPECT_TRUE(complaints.empty()) << ::testing::PrintToString(complaints);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileOutput, ::testing::ValuesIn(profiles()),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

} // namespace
