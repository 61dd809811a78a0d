// Play lengths and sample rates read by pvGetMp3Info.

#include "PvMp3Fixtures.h"

#include "external/pvmp3/PvMp3.h"
#include "tests/support/ToneFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

using namespace pvmp3_test;

namespace {

// Makes the file; false when the machine's FFmpeg lacks the encoder it needs.
using MakeFile = std::function<bool(const ScratchFolder&, const std::string& path)>;

struct LengthCase {
    const char* name;
    MakeFile make;
    bool read;
    int sampleRate;
    int seconds;
};

std::ostream& operator<<(std::ostream& out, const LengthCase& c)
{
    return out << c.name;
}

MakeFile wav(Tone tone)
{
    return [tone](const ScratchFolder&, const std::string& path) {
        writeToneWav(path, tone);
        return true;
    };
}

MakeFile mpeg(Tone tone, const char* encoder)
{
    return [tone, encoder](const ScratchFolder&, const std::string& path) {
        return writeToneMpeg(path, tone, encoder);
    };
}

// The file is made whole, then cut to `keep` of its bytes.
MakeFile cut(MakeFile make, double keep)
{
    return [make, keep](const ScratchFolder& dir, const std::string& path) {
        if (!make(dir, path))
            return false;
        const auto size = std::filesystem::file_size(path);
        std::filesystem::resize_file(path, uintmax_t(double(size) * keep));
        return true;
    };
}

// The MPEG file's length header (Xing or Info, as FFmpeg writes it) made to claim 2^31 - 1
// frames: 15582 hours were reported for a 20-second file.
MakeFile damagedLengthHeader(MakeFile make)
{
    return [make](const ScratchFolder& dir, const std::string& path) {
        if (!make(dir, path))
            return false;
        std::ifstream in(path, std::ios::binary);
        std::string content{std::istreambuf_iterator<char>(in), {}};
        size_t at = content.find("Xing");
        if (at == std::string::npos)
            at = content.find("Info");
        if (at == std::string::npos || at + 12 > content.size())
            return false;
        content.replace(at + 8, 4, "\x7f\xff\xff\xff");
        writeBytes(path, content);
        return true;
    };
}

// A sparse file of zeros: FFmpeg's MP3 parser kept every byte while looking for a frame.
MakeFile zeros(uintmax_t size)
{
    return [size](const ScratchFolder&, const std::string& path) {
        writeBytes(path, "");
        std::filesystem::resize_file(path, size);
        return true;
    };
}

MakeFile bytes(std::string content)
{
    return [content](const ScratchFolder&, const std::string& path) {
        writeBytes(path, content);
        return true;
    };
}

class PvGetMp3Info : public testing::TestWithParam<LengthCase> { };

TEST_P(PvGetMp3Info, GivesWholeSecondsOrZero)
{
    const LengthCase& c = GetParam();
    ScratchFolder dir;
    const std::string path = dir.file("music.mp3");
    if (!c.make(dir, path))
        GTEST_SKIP() << "this FFmpeg cannot make the file";
    int sampleRate = -1;
    int seconds = -1;
    EXPECT_EQ(pvGetMp3Info(path.c_str(), &sampleRate, &seconds), c.read);
    EXPECT_EQ(sampleRate, c.sampleRate);
    EXPECT_EQ(seconds, c.seconds);
}

// An .mp3 name does not matter: MPEG audio of any layer, and WAV, are recognised by content.
INSTANTIATE_TEST_SUITE_P(
    Files, PvGetMp3Info,
    testing::Values(
        LengthCase{"Wav3s", wav({.seconds = 3.0}), true, 44100, 3},
        LengthCase{"WavMono22kFractionCutOff",
                   wav({.seconds = 2.9, .sampleRate = 22050, .channels = 1}), true, 22050, 2},
        LengthCase{"WavUnderOneSecond", wav({.seconds = 0.4}), true, 44100, 0},
        LengthCase{"Mp3Layer3", mpeg({.seconds = 3.0}, "libmp3lame"), true, 44100, 3},
        LengthCase{"Mp3Layer3At48k", mpeg({.seconds = 5.0, .sampleRate = 48000}, "libmp3lame"),
                   true, 48000, 5},
        LengthCase{"Mp2FramesNamedMp3", mpeg({.seconds = 3.0}, "mp2"), true, 44100, 3},
        // The header still announces 3 s; the length is what is really there.
        LengthCase{"WavCutToAThird", cut(wav({.seconds = 3.0}), 0.34), true, 44100, 1},
        LengthCase{"Mp3CutToAThird", cut(mpeg({.seconds = 6.0}, "mp2"), 0.34), true, 44100, 2},
        // A bit-rate estimate from the quiet first frames would give about 6 s.
        LengthCase{"VariableRateMp3WithoutLengthHeader",
                   [](const ScratchFolder&, const std::string& path) {
                       return writeQuietThenNoisyMpeg(path, 3.0, 4.0);
                   },
                   true, 44100, 4},
        LengthCase{"DamagedLengthHeader",
                   damagedLengthHeader([](const ScratchFolder&, const std::string& path) {
                       testing_helpers::WriteTone(path, 3.0, true); // through the mp3 muxer
                       return true;
                   }),
                   true, 44100, 3},
        LengthCase{"Garbage", bytes(garbageBytes(100000)), false, 0, 0},
        LengthCase{"FourGigabytesOfZeros", zeros(uintmax_t(1) << 32), false, 0, 0},
        LengthCase{"Empty", bytes(""), false, 0, 0},
        LengthCase{"WavHeaderOnly", cut(wav({.seconds = 3.0}), 44.0 / 264644), true, 44100, 0}),
    [](const testing::TestParamInfo<LengthCase>& p) { return std::string(p.param.name); });

TEST(PvGetMp3InfoPaths, NamesThatAreNotMusicFilesGiveZero)
{
    ScratchFolder dir;
    const std::string wavPath = dir.file("tone.wav");
    writeToneWav(wavPath, {.seconds = 3.0});
    std::filesystem::create_directory(dir.file("folder.mp3"));
    const std::string paths[] = {
        dir.file("missing.mp3"),
        dir.file("folder.mp3"),
        "/dev/zero",
        "",
        // FFmpeg's own address forms must not reach other files (here 6 s) or the network.
        "concat:" + wavPath + "|" + wavPath,
        "subfile,,start,0,end,0,,:" + wavPath,
        "http://127.0.0.1:9/tone.mp3",
    };
    for (const std::string& path : paths) {
        int sampleRate = -1;
        int seconds = -1;
        EXPECT_FALSE(pvGetMp3Info(path.c_str(), &sampleRate, &seconds)) << path;
        EXPECT_EQ(sampleRate, 0) << path;
        EXPECT_EQ(seconds, 0) << path;
    }
}

// Runs the test from inside a folder, so that paths can be relative.
class InFolder {
public:
    explicit InFolder(const std::string& folder)
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST(PvGetMp3InfoPaths, RelativePathWithAColonIsAFileName)
{
    ScratchFolder dir;
    writeToneWav(dir.file("concat:part 1.wav"), {.seconds = 2.0});
    InFolder inside(dir.file(""));
    int seconds = -1;
    EXPECT_TRUE(pvGetMp3Info("concat:part 1.wav", nullptr, &seconds));
    EXPECT_EQ(seconds, 2);
}

TEST(PvGetMp3InfoPaths, NullPointersAreSkipped)
{
    ScratchFolder dir;
    const std::string path = dir.file("tone.wav");
    writeToneWav(path, {.seconds = 2.0});
    EXPECT_TRUE(pvGetMp3Info(path.c_str(), nullptr, nullptr));
    int seconds = -1;
    EXPECT_FALSE(pvGetMp3Info(nullptr, nullptr, &seconds));
    EXPECT_EQ(seconds, 0);
}

} // namespace
