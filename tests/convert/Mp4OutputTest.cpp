// The MP4 profiles, and MP4 files as real clients see them: ffprobe, a full decode with
// ffmpeg, the file's own top-level boxes, and a browser that plays the file to its end.

#include "convert/Conversion.h"
#include "convert/Estimates.h"
#include "convert/OutputProfile.h"
#include "convert/PhotoFrame.h"

#include "imaging/PngFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

using namespace convert;

namespace {

std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::string shellQuoted(const std::string& path)
{
    return "'" + path + "'";
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ffprobe's "key=value" lines of one stream (v or a).
std::map<std::string, std::string> probeStream(const std::string& path, const char* stream)
{
    const std::string out = run("ffprobe -v error -select_streams " + std::string(stream)
                                + ":0 -show_streams -of default=nw=1 " + shellQuoted(path));
    std::map<std::string, std::string> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

// The numbers of the video's key frames, in display order.
std::vector<int> keyFrames(const std::string& path)
{
    const std::string out = run("ffprobe -v error -select_streams v:0 -show_entries "
                                "frame=key_frame -of csv=p=0 "
                                + shellQuoted(path));
    std::vector<int> keys;
    std::istringstream lines(out);
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue; // a frame's side data ends its line early
        if (line.rfind("1", 0) == 0)
            keys.push_back(n);
        ++n;
    }
    return keys;
}

// The types of the boxes at the top of an ISO media file, in file order.
std::vector<std::string> topLevelBoxes(const std::string& bytes)
{
    std::vector<std::string> types;
    size_t at = 0;
    while (at + 8 <= bytes.size()) {
        uint64_t size = 0;
        for (int i = 0; i < 4; ++i)
            size = size << 8 | uint8_t(bytes[at + size_t(i)]);
        if (size == 1 && at + 16 <= bytes.size()) { // a 64-bit size follows the type
            size = 0;
            for (int i = 8; i < 16; ++i)
                size = size << 8 | uint8_t(bytes[at + size_t(i)]);
        }
        types.push_back(bytes.substr(at + 4, 4));
        if (size < 8)
            break;
        at += size_t(size);
    }
    return types;
}

// The luma of one pixel of decoded frame n.
int lumaAt(const std::string& path, int frame, int width, int x, int y)
{
    const std::string raw
        = run("ffmpeg -v error -i " + shellQuoted(path) + " -vf \"select=eq(n\\,"
              + std::to_string(frame) + ")\" -frames:v 1 -f rawvideo -pix_fmt yuv420p - ");
    const size_t at = size_t(y) * size_t(width) + size_t(x);
    return at < raw.size() ? uint8_t(raw[at]) : -1;
}

TEST(Mp4Profiles, SizeFromTheFormatFrameRateFromTheTvSystem)
{
    struct Case {
        DiscFormat format;
        TvSystem tv;
        const char* name;
        int width, height;
        double rate;
    };
    const Case cases[] = {
        {DiscFormat::Mp4Hd720, TvSystem::NTSC, "MP4-720p", 1280, 720, 30000.0 / 1001.0},
        {DiscFormat::Mp4Hd720, TvSystem::PAL, "MP4-720p", 1280, 720, 25.0},
        {DiscFormat::Mp4Hd1080, TvSystem::NTSC, "MP4-1080p", 1920, 1080, 30000.0 / 1001.0},
        {DiscFormat::Mp4Hd1080, TvSystem::PAL, "MP4-1080p", 1920, 1080, 25.0},
    };
    for (const Case& c : cases) {
        const OutputProfile& p = SelectOutputProfile(c.format, c.tv);
        EXPECT_STREQ(p.Name, c.name);
        EXPECT_EQ(ProfileName(c.format, c.tv), c.name);
        EXPECT_EQ(p.FrameWidth, c.width);
        EXPECT_EQ(p.FrameHeight, c.height);
        EXPECT_DOUBLE_EQ(p.EncoderFrameRate, c.rate);
        EXPECT_TRUE(p.SquarePixels);
        EXPECT_GT(p.BytesPerSecond, 0) << c.name;
        // The estimate is the nominal rate over the planned play time, as for the discs.
        ConversionInput in;
        in.PhotoPaths = {"a.jpg", "b.jpg"};
        in.Format = c.format;
        in.Tv = c.tv;
        const ConversionPlan plan = ComputePlan(in);
        EXPECT_EQ(plan.ProfileName, c.name);
        EXPECT_EQ(plan.ExpectedBytes,
                  ExpectedSizeBytes(plan.TotalFrames, JobFrameRate(c.tv), p.BytesPerSecond));
        // A photo is fitted to the square pixels of the frame whatever the fit setting.
        EXPECT_EQ(FitForFormat(c.format, FitMode::Display), FitMode::Pixels);
    }
    EXPECT_LT(SelectOutputProfile(DiscFormat::Mp4Hd720, TvSystem::PAL).BytesPerSecond,
              SelectOutputProfile(DiscFormat::Mp4Hd1080, TvSystem::PAL).BytesPerSecond);
    EXPECT_EQ(FitForFormat(DiscFormat::DVD, FitMode::Display), FitMode::Display);
    EXPECT_FALSE(SelectOutputProfile(DiscFormat::DVD, TvSystem::PAL).SquarePixels);
}

struct NoObserver : ConversionObserver {
    void planShown(const ConversionPlan&) override { }
    void frameEncoded(const MclImage*, int, int) override { }
    void pumpEvents() override { }
};

// Two photos of one second each at 720p PAL (150 frames, 6 s) and a second of tone: a red
// 16:9 photo that fills the frame, then a grey 4:3 one between black bars.
class Mp4File : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new testing_helpers::TempDir;
        const std::string red = dir_->file("red.png"), grey = dir_->file("grey.png");
        imaging::WritePng(effects::FrameBitmap(64, 36, 0xFF0000u), red);
        imaging::WritePng(effects::FrameBitmap(40, 30, 0x808080u), grey);
        const std::string tone = dir_->file("tone.wav");
        testing_helpers::WriteTone(tone, 1.0, false);
        ConversionInput in;
        in.PhotoPaths = {red, grey};
        in.MusicPaths = {tone};
        in.Format = DiscFormat::Mp4Hd720;
        in.Tv = TvSystem::PAL;
        in.SecondsPerPhoto = 1;
        in.OutputPath = dir_->file("show.mp4");
        NoObserver observer;
        ConversionOptions options;
        options.Seed = 3;
        options.FixedEffect = 118; // a fade: every pixel changes in each stage
        Conversion conversion(in, options, observer);
        result_ = conversion.run();
        plan_ = conversion.plan();
        path_ = in.OutputPath;
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    static testing_helpers::TempDir* dir_;
    static MclResult result_;
    static ConversionPlan plan_;
    static std::string path_;
};

testing_helpers::TempDir* Mp4File::dir_ = nullptr;
MclResult Mp4File::result_ = MclResult::Aborted;
ConversionPlan Mp4File::plan_;
std::string Mp4File::path_;

TEST_F(Mp4File, FfprobeSeesH264HighAndAacInTheProfilesShape)
{
    ASSERT_EQ(result_, MclResult::Finished);
    auto video = probeStream(path_, "v");
    EXPECT_EQ(video["codec_name"], "h264");
    EXPECT_EQ(video["profile"], "High");
    EXPECT_EQ(video["width"], "1280");
    EXPECT_EQ(video["height"], "720");
    EXPECT_EQ(video["pix_fmt"], "yuv420p");
    EXPECT_EQ(video["sample_aspect_ratio"], "1:1");
    EXPECT_EQ(video["r_frame_rate"], "25/1");
    EXPECT_EQ(video["color_range"], "tv");
    EXPECT_EQ(video["color_space"], "bt709");
    EXPECT_EQ(video["color_transfer"], "bt709");
    EXPECT_EQ(video["color_primaries"], "bt709");
    EXPECT_EQ(video["nb_frames"], std::to_string(plan_.TotalFrames));
    auto audio = probeStream(path_, "a");
    EXPECT_EQ(audio["codec_name"], "aac");
    EXPECT_EQ(audio["profile"], "LC");
    EXPECT_EQ(audio["sample_rate"], "48000");
    EXPECT_EQ(audio["channels"], "2");
    // The sound covers the whole video, silence after the second of music: within a frame.
    const double videoSeconds = std::atof(video["duration"].c_str());
    EXPECT_NEAR(videoSeconds, plan_.TotalFrames / 25.0, 0.001);
    EXPECT_NEAR(std::atof(audio["duration"].c_str()), videoSeconds, 1.0 / 25);
}

TEST_F(Mp4File, IndexComesBeforeTheMediaAndTheWholeFileDecodesCleanly)
{
    ASSERT_EQ(result_, MclResult::Finished);
    const std::vector<std::string> boxes = topLevelBoxes(readAll(path_));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "ftyp");
    const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
    const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
    ASSERT_NE(moov, boxes.end());
    ASSERT_NE(mdat, boxes.end());
    EXPECT_LT(moov - boxes.begin(), mdat - boxes.begin());
    EXPECT_EQ(run("ffmpeg -nostdin -v error -i " + shellQuoted(path_) + " -f null - 2>&1"), "");
}

TEST_F(Mp4File, KeyFramesAtEachPhotosStartAndAtLeastEveryTwoSeconds)
{
    ASSERT_EQ(result_, MclResult::Finished);
    std::vector<int> keys = keyFrames(path_);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), 0);
    const int secondPhoto = PhotoStartFrame(1, plan_.FramesPerPhoto);
    EXPECT_NE(std::find(keys.begin(), keys.end(), secondPhoto), keys.end()) << secondPhoto;
    keys.push_back(plan_.TotalFrames);
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_LE(keys[i] - keys[i - 1], 50) << keys[i - 1];
}

TEST_F(Mp4File, ColoursAreBt709AndPhotosKeepTheirShapeOnSquarePixels)
{
    ASSERT_EQ(result_, MclResult::Finished);
    // Pure red held at the end of the first photo: BT.709 luma 16 + 219 x 0.2126 = 63 (the
    // BT.601 coefficients would give 81).
    const int redHeld = PhotoStartFrame(1, plan_.FramesPerPhoto) - 1;
    EXPECT_NEAR(lumaAt(path_, redHeld, 1280, 640, 360), 63, 2);
    EXPECT_NEAR(lumaAt(path_, redHeld, 1280, 4, 4), 63, 2); // 16:9 fills the frame
    // The 4:3 photo is 960 pixels wide in the middle: black bars of 160 at both sides.
    const int last = plan_.TotalFrames - 1;
    EXPECT_NEAR(lumaAt(path_, last, 1280, 100, 360), 16, 2);
    EXPECT_NEAR(lumaAt(path_, last, 1280, 1180, 360), 16, 2);
    EXPECT_NEAR(lumaAt(path_, last, 1280, 200, 360), 16 + 219 * 128 / 255, 3);
}

TEST_F(Mp4File, ABrowserPlaysItToTheEnd)
{
    ASSERT_EQ(result_, MclResult::Finished);
    if (std::system("command -v chromium >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chromium is not installed";
    // Media time runs on the real clock, so the page plays at 4x and reports on the console.
    const std::string page = dir_->file("play.html");
    std::ofstream(page) << "<html><body><video id=v muted autoplay src=\"show.mp4\"></video>"
                           "<script>const v = document.getElementById('v'); v.playbackRate = 4;"
                           "v.addEventListener('ended', () => { console.log('PLAYED-TO-END ' + "
                           "v.videoWidth + 'x' + v.videoHeight + ' ' + v.currentTime.toFixed(2)); "
                           "window.close(); });"
                           "v.addEventListener('error', () => { console.log('PLAY-ERROR ' + "
                           "v.error.code); window.close(); });"
                           "</script></body></html>";
    const std::string log
        = run("timeout 60 chromium --headless=new --no-sandbox --disable-gpu "
              "--autoplay-policy=no-user-gesture-required --enable-logging=stderr --v=0 file://"
              + page + " 2>&1 | grep -a -o 'PLAY[-A-Z]* [0-9x. ]*'");
    EXPECT_EQ(log, "PLAYED-TO-END 1280x720 " + std::to_string(plan_.TotalFrames / 25) + ".00\n")
        << log;
}

} // namespace
