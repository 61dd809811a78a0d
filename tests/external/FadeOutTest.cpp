// The fade-out of a music item: a raised-cosine gain from 1 to 0 over the item's last seconds
// before it stops (its stretch's end or the video's), the sound before it untouched.

#include "StreamInspection.h"
#include "TestSlideshow.h"
#include "TestSupport.h"

#include "external/FadeOut.h"
#include "ffmpeg/AvPtr.h"

#include <gtest/gtest.h>

#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
}

using namespace testsupport;
using mcl::FadeSpan;

namespace {

TEST(FadeGain, FallsFromOneToZeroInsideTheSpanOnly)
{
    const FadeSpan fade{.begin = 100, .end = 200};
    struct {
        int64_t position;
        double gain;
    } const cases[] = {
        {0, 1.0},   {99, 1.0},   {100, 0.5 * (1 + std::cos(M_PI / 100))}, {149, 0.5}, {199, 0.0},
        {200, 1.0}, {5000, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(fade.gainAt(c.position), c.gain, 1e-12) << c.position;
    for (int64_t p = 101; p < 200; ++p)
        EXPECT_LT(fade.gainAt(p), fade.gainAt(p - 1)) << p;
}

const FadeSpan kSpan{.begin = 10, .end = 20};

// A stereo frame of 16 samples (+full left, -full right) at track positions 8..23: the ones
// inside the span scale by its gain, the others stay.
template <typename Sample>
void checkFrame(AVSampleFormat format, Sample full)
{
    av::FramePtr frame = av::allocFrame();
    frame->format = format;
    frame->nb_samples = 16;
    av_channel_layout_default(&frame->ch_layout, 2);
    ASSERT_GE(av_frame_get_buffer(frame.get(), 0), 0);
    const bool planar = av_sample_fmt_is_planar(format);
    auto at = [&](int i, int c) -> Sample& {
        return planar ? reinterpret_cast<Sample*>(frame->extended_data[c])[i]
                      : reinterpret_cast<Sample*>(frame->extended_data[0])[i * 2 + c];
    };
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 2; ++c)
            at(i, c) = c ? -full : full;
    mcl::applyFade(frame.get(), 8, kSpan);
    for (int i = 0; i < 16; ++i) {
        const double expected = full * kSpan.gainAt(8 + i);
        EXPECT_NEAR(double(at(i, 0)), expected, 0.5) << av_get_sample_fmt_name(format) << " " << i;
        EXPECT_NEAR(double(at(i, 1)), -expected, 0.5) << av_get_sample_fmt_name(format) << " " << i;
    }
}

TEST(FadeGain, ScalesEveryChannelOfPackedAndPlanarFrames)
{
    checkFrame<int16_t>(AV_SAMPLE_FMT_S16, 20000);
    checkFrame<int16_t>(AV_SAMPLE_FMT_S16P, 20000);
    checkFrame<int32_t>(AV_SAMPLE_FMT_S32, 1 << 30);
    checkFrame<float>(AV_SAMPLE_FMT_FLTP, 0.75f);
    checkFrame<float>(AV_SAMPLE_FMT_FLT, 0.75f);
}

// End to end: a steady tone (amplitude 0.5) under a video; the level of every 0.1 s window of
// the decoded track against the level the fade should leave.
struct FadeCase {
    const char* name;
    const char* profile;
    double videoSeconds;
    double itemLength; // < 0: the whole 5 s file
    double fadeSeconds; // 0: no fade asked
    double fadeFrom, fadeTo; // the span that must fade (fadeFrom == fadeTo: none)
};

const FadeCase kFadeCases[] = {
    {"CutByTheVideo", "DVD-PAL", 3.0, -1, 2.0, 1.0, 3.0},
    {"CutByTheVideoNtscAc3", "DVD-NTSC", 3.0, -1, 2.0, 3.003 - 2.0, 3.003},
    {"ShortVideoFadesOverWhatThereIs", "VCD-PAL", 1.5, -1, 2.0, 0.0, 1.5},
    {"CutByItsStretchThenSilence", "SVCD-PAL", 3.0, 2.5, 2.0, 0.5, 2.5},
    {"NoFadeAskedKeepsTheLevelToTheEnd", "DVD-PAL", 3.0, -1, 0.0, 0.0, 0.0},
};

void PrintTo(const FadeCase& c, std::ostream* out)
{
    *out << c.name;
}

class FadeOut : public ::testing::TestWithParam<FadeCase> {
protected:
    TempDir dir;
};

// The RMS that a tone of amplitude 0.5 keeps over [from, to) seconds under the fade.
double expectedLevel(const FadeCase& c, double from, double to, double itemEnd)
{
    const int rate = 48000;
    const FadeSpan fade{.begin = std::llround(c.fadeFrom * rate),
                        .end = std::llround(c.fadeTo * rate)};
    double sum = 0;
    const int64_t first = std::llround(from * rate), last = std::llround(to * rate);
    for (int64_t s = first; s < last; ++s) {
        const double g = s >= std::llround(itemEnd * rate) ? 0.0 : fade.gainAt(s);
        sum += g * g;
    }
    return 0.5 / std::sqrt(2.0) * std::sqrt(sum / double(last - first));
}

TEST_P(FadeOut, LevelFollowsTheCurve)
{
    const FadeCase& c = GetParam();
    writeToneWav(dir.file("tone.wav"), 48000, 2, 0.0, 5.0);
    Slideshow show(profileNamed(c.profile));
    show.frames = static_cast<int>(std::lround(c.videoSeconds * show.profile.frameRate));
    show.music = {{dir.file("tone.wav"), c.itemLength, 0.0, c.fadeSeconds}};
    ASSERT_EQ(show.convert(dir.file("show.mpg")), MclResult::Finished);
    const testsupport::SoundTrack sound = readSoundTrack(dir.file("show.mpg"));
    const double itemEnd = c.itemLength < 0 ? 5.0 : c.itemLength;
    const auto windows = static_cast<size_t>(std::floor(show.videoSeconds() / sound.window));
    ASSERT_GE(sound.levels.size(), windows);
    for (size_t w = 1; w < windows; ++w) {
        const double from = double(w) * sound.window;
        EXPECT_NEAR(sound.levels[w], expectedLevel(c, from, from + sound.window, itemEnd), 0.015)
            << "window at " << from << " s";
    }
    if (c.fadeTo > c.fadeFrom) {
        EXPECT_LT(sound.levels[windows - 1], 0.01) << "the sound does not end in silence";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeOut, ::testing::ValuesIn(kFadeCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
