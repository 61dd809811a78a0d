// Parameters that no disc accepts are refused with a message naming them, before any file is
// made or any callback is called.

#include "TestSlideshow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace testsupport;

namespace {

// One refused setting: name labels the gtest case, change breaks one rule after the profile is
// applied, and message must appear in the error.
struct BadSetting {
    const char* name;
    void (*change)(MclEncoder* encoder); // applied after the DVD-NTSC profile
    const char* message; // part of the error's text
    // Cases that set this to false also turn off the profile's MPEG-2 before applyProfile runs.
    bool enableMpeg2 = true; // as the profile does
};

// Every case starts from the same DVD-NTSC encoder and breaks one rule. NoMpeg2ForDvd changes
// nothing except the MPEG-2 switch, and the MP4 cases set everything else right so that only their
// named fault is left.
const BadSetting kBadSettings[] = {
    {"NoMpeg2ForDvd", [](MclEncoder*) {}, "needs MPEG-2", false},
    {"Mpeg2ForVcd", [](MclEncoder* e) { MclVideoSetCodec(e, 1); }, "cannot have MPEG-2"},
    {"DvdSoundAt44100", [](MclEncoder* e) { MclAudioSetFormat(e, 44100, 2, 16); }, "48000 Hz"},
    {"Ac3OnSvcd", [](MclEncoder* e) { MclVideoSetCodec(e, 3); }, "not AC-3"},
    {"AacOnDvd", [](MclEncoder* e) { MclAudioSetCodec(e, 3); }, "carries no AAC"},
    {"HdFrameOnDvd", [](MclEncoder* e) { MclVideoSetFormat(e, 1280, 720, 24); },
     "at most 720 x 576"},
    // The MP4 layout: H.264 needs an HD frame, a quality, AAC sound and no MPEG-2.
    {"Mp4WithMpeg2", [](MclEncoder* e) { MclVideoSetCodec(e, 5); }, "cannot have MPEG-2"},
    {"Mp4AtDvdSize",
     [](MclEncoder* e) {
         MclVideoSetCodec(e, 5);
         MclVideoSetQuality(e, 20);
     },
     "at least 1280 x 720", false},
    {"Mp4WithoutQuality",
     [](MclEncoder* e) {
         MclVideoSetCodec(e, 5);
         MclVideoSetFormat(e, 1920, 1080, 24);
     },
     "no video quality", false},
    {"Mp4WithAc3",
     [](MclEncoder* e) {
         MclVideoSetCodec(e, 5);
         MclVideoSetFormat(e, 1280, 720, 24);
         MclVideoSetQuality(e, 20);
     },
     "carries AAC sound", false},
    {"RatesOutOfOrder", [](MclEncoder* e) { MclVideoSetBitRate(e, 9000, 2500, 8000); },
     "minimum <= target <= maximum"},
    {"TwoFileNames", [](MclEncoder* e) { MclAudioSetFileName(e, "/elsewhere/sound.mpg"); },
     "/elsewhere/sound.mpg"},
    {"NoFileName",
     [](MclEncoder* e) {
         MclVideoSetFileName(e, "");
         MclAudioSetFileName(e, "");
     },
     "no output file name"},
};

void PrintTo(const BadSetting& s, std::ostream* out)
{
    *out << s.name;
}

// Installed as the video source, so any frame request during a refused run fails the test.
void neverCalled(MclSource*, void*)
{
    ADD_FAILURE() << "the video source was asked for a frame";
}

class RefusedSetting : public ::testing::TestWithParam<BadSetting> { };

TEST_P(RefusedSetting, BeforeAnythingIsWritten)
{
    TempDir dir;
    Profile p = profileNamed("DVD-NTSC");
    // The profile copy carries the case's MPEG-2 switch, so applyProfile sets it or leaves it off.
    p.mpeg2 = GetParam().enableMpeg2;
    MclEncoderPtr encoder = MclCreate();
    MclAssignVideoSource(encoder.get(), neverCalled, nullptr);
    MclVideoSetFileName(encoder.get(), dir.file("show.mpg"));
    // The audio name matches the video name here; TwoFileNames then gives a different audio path,
    // and the error must name that path.
    MclAudioSetFileName(encoder.get(), dir.file("show.mpg"));
    applyProfile(encoder.get(), p);
    GetParam().change(encoder.get());
    try {
        MclConvert(encoder.get());
        FAIL() << "the conversion started";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(dir.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, RefusedSetting, ::testing::ValuesIn(kBadSettings),
                         [](const auto& test) { return std::string(test.param.name); });

// These setters check their value at once and throw invalid_argument, without waiting for
// MclConvert. Here the width 721, depth 32, quality 0 and quality 52 are refused while 30000.0 /
// 1001 is taken.
TEST(Settings, ValuesNoDiscCarriesAreRefusedWhenGiven)
{
    MclEncoderPtr encoder = MclCreate();
    MclEncoder* e = encoder.get();
    EXPECT_THROW(MclVideoSetFrameRate(e, 29.97), std::invalid_argument); // must be 30000/1001
    EXPECT_THROW(MclVideoSetFrameRate(e, 24.0), std::invalid_argument);
    EXPECT_NO_THROW(MclVideoSetFrameRate(e, 30000.0 / 1001));
    EXPECT_THROW(MclVideoSetFormat(e, 721, 480, 24), std::invalid_argument);
    EXPECT_THROW(MclVideoSetFormat(e, 720, 480, 32), std::invalid_argument);
    EXPECT_THROW(MclVideoSetCodec(e, 2), std::invalid_argument);
    EXPECT_THROW(MclAudioSetCodec(e, 4), std::invalid_argument);
    EXPECT_THROW(MclVideoSetFormat(e, 1922, 1080, 24), std::invalid_argument);
    EXPECT_THROW(MclVideoSetQuality(e, 0), std::invalid_argument);
    EXPECT_THROW(MclVideoSetQuality(e, 52), std::invalid_argument);
    EXPECT_THROW(MclAudioSetFormat(e, 48000, 6, 16), std::invalid_argument);
    EXPECT_THROW(MclVideoSetKeepDuration(e, 0), std::invalid_argument);
}

TEST(Settings, Mpeg2IsSwitchedOnPerEncoder)
{
    // A DVD encoder's MPEG-2 switch must not leak into the next conversion's VCD encoder.
    TempDir dir;
    // This encoder only has the DVD-PAL profile applied and is never run; the VCD-PAL conversion
    // that follows must still finish. That holds only if the MPEG-2 switch is kept per encoder and
    // not shared.
    MclEncoderPtr dvd = MclCreate();
    applyProfile(dvd.get(), profileNamed("DVD-PAL"));
    Slideshow show(profileNamed("VCD-PAL"));
    show.frames = 5;
    EXPECT_EQ(show.convert(dir.file("show.mpg")), MclResult::Finished);
}

} // namespace
