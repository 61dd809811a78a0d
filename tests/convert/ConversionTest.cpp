#include "convert/Conversion.h"
#include "convert/Estimates.h"
#include "external/MclImage.h"

#include "imaging/PngFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace convert;
namespace fs = std::filesystem;

namespace {

// Counts the frames of the video stream of an MPEG file as a player decodes them.
int decodedFrames(const std::string& path)
{
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 "
                                "-show_entries stream=nb_read_frames -of csv=p=0 '"
        + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    int frames = -1;
    if (std::fscanf(pipe, "%d", &frames) != 1)
        frames = -1;
    pclose(pipe);
    return frames;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records what the job reports; can press Stop after a given frame or at a given event pump
// (as Ctrl-C does), or fail in the frame notice at a given frame.
struct Recorder : ConversionObserver {
    Conversion* conversion = nullptr;
    int stopAfter = -1;
    int stopAtPump = -1;
    int failAfter = -1;
    int frames = 0;
    int pumps = 0;
    ConversionPlan plan;
    void planShown(const ConversionPlan& p) override { plan = p; }
    void frameEncoded(const MclImage*, int frameNumber, int) override
    {
        frames = frameNumber + 1;
        if (frameNumber == stopAfter)
            conversion->stop();
        if (frameNumber == failAfter)
            throw std::runtime_error("the window went away");
    }
    void pumpEvents() override
    {
        if (++pumps == stopAtPump)
            conversion->stop();
    }
};

class ConversionRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            effects::FrameBitmap photo(64 + 16 * i, 48, 0);
            for (int y = 0; y < photo.height(); ++y)
                for (int x = 0; x < photo.width(); ++x)
                    photo.row(y)[x] = effects::Bgr(uint8_t(x * 4), uint8_t(y * 5), uint8_t(80 * i));
            photos.push_back((dir / ("p" + std::to_string(i) + ".png")).string());
            imaging::WritePng(photo, photos.back());
        }
    }

    ConversionInput input(const std::string& output) const
    {
        ConversionInput in;
        in.PhotoPaths = photos;
        in.Format = DiscFormat::VCD;
        in.Tv = TvSystem::NTSC;
        in.SecondsPerPhoto = 1;
        in.OutputPath = (dir / output).string();
        return in;
    }

    testing_helpers::TempDir tempDir;
    fs::path dir = tempDir.path();
    std::vector<std::string> photos;
};

} // namespace

TEST_F(ConversionRun, TwoPhotosGiveExactlyThePlannedFrames)
{
    Recorder rec;
    Conversion conversion(input("two.mpg"), {}, rec);
    rec.conversion = &conversion;
    EXPECT_EQ(conversion.run(), MclResult::Finished);
    EXPECT_EQ(rec.plan.TotalFrames, 160); // 2 x (50 + 30)
    EXPECT_EQ(rec.plan.PlayTimeText, "00:00:05");
    EXPECT_EQ(rec.frames, 160);
    // Twice for every frame handed over, the skipped one too, and more while the encoder
    // waits for a frame still being drawn.
    EXPECT_GE(rec.pumps, 2 * 161);
    EXPECT_FALSE(conversion.running());
    EXPECT_EQ(decodedFrames((dir / "two.mpg").string()), 160);
}

// Whether each frame handed to the encoder differs from the one before it.
struct ChangeRecorder : ConversionObserver {
    std::vector<std::string> lastLuma;
    std::vector<bool> changed;
    void frameEncoded(const MclImage* image, int, int) override
    {
        std::string luma;
        for (int y = 0; y < image->height; ++y)
            luma.append(reinterpret_cast<const char*>(image->frame->data[0]
                                                      + y * image->frame->linesize[0]),
                        size_t(image->width));
        changed.push_back(luma != (lastLuma.empty() ? std::string() : lastLuma.back()));
        lastLuma = {luma};
    }
};

TEST_F(ConversionRun, EachPhotoStartsToComeInAtItsPlannedStartFrame)
{
    // Three flat photos, and "Fade", which changes the whole photo in every stage: a photo's
    // frames end where the next one's transition starts.
    for (int i = 0; i < 3; ++i) {
        photos.resize(3);
        photos[size_t(i)] = (dir / ("flat" + std::to_string(i) + ".png")).string();
        imaging::WritePng(effects::FrameBitmap(32, 24, 0x303030u * uint32_t(i + 1)),
                          photos[size_t(i)]);
    }
    ConversionInput in = input("starts.mpg");
    in.RotationTexts.assign(3, "");
    ConversionOptions options;
    options.FixedEffect = 118;
    ChangeRecorder rec;
    Conversion conversion(in, options, rec);
    ASSERT_EQ(conversion.run(), MclResult::Finished);
    const int32_t fpp = conversion.plan().FramesPerPhoto;
    ASSERT_EQ(rec.changed.size(), size_t(conversion.plan().TotalFrames));
    for (int32_t i = 1; i < 3; ++i) {
        const int32_t start = PhotoStartFrame(i, fpp);
        EXPECT_FALSE(rec.changed[size_t(start - 1)]) << i; // the change frame: the old photo
        EXPECT_TRUE(rec.changed[size_t(start)]) << i;
        for (int32_t f = start - fpp; f < start; ++f)
            EXPECT_FALSE(rec.changed[size_t(f)]) << "photo " << i - 1 << " held, frame " << f;
    }
}

TEST_F(ConversionRun, StopGivesAShorterCompleteFile)
{
    Recorder rec;
    rec.stopAfter = 39;
    Conversion conversion(input("stopped.mpg"), {}, rec);
    rec.conversion = &conversion;
    EXPECT_EQ(conversion.run(), MclResult::Aborted);
    const int frames = decodedFrames((dir / "stopped.mpg").string());
    EXPECT_GE(frames, 40);
    EXPECT_LT(frames, 160);
    conversion.stop(); // after the run: nothing to stop, nothing happens
}

TEST_F(ConversionRun, UnreadablePhotoEndsTheRunWithItsErrorAndKeepsTheOldFile)
{
    const std::string output = (dir / "kept.mpg").string();
    std::ofstream(output) << "earlier file";
    ConversionInput in = input("kept.mpg");
    in.PhotoPaths[1] = (dir / "missing.jpg").string();
    Recorder rec;
    Conversion conversion(in, {}, rec);
    rec.conversion = &conversion;
    try {
        conversion.run();
        FAIL() << "a missing photo must end the run with an error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("missing.jpg"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(conversion.running());
    EXPECT_EQ(readAll(output), "earlier file");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().extension(), entry.path() == output ? ".mpg" : ".png")
            << "left behind: " << entry.path();
}

// A photo whose header reads but whose pixels do not ends the run at its turn: the frames
// before its transition are encoded, then the error names it; nothing is left behind.
TEST_F(ConversionRun, APhotoThatCannotBeDecodedEndsTheRunAtItsTurn)
{
    std::string png = readAll(photos[0]);
    for (size_t i = png.find("IDAT") + 4; i + 12 < png.size(); ++i)
        png[i] = 'Z';
    const std::string damaged = (dir / "damaged.png").string();
    std::ofstream(damaged, std::ios::binary) << png;
    const std::string output = (dir / "kept.mpg").string();
    for (const size_t at : {size_t(0), size_t(1)}) {
        std::ofstream(output) << "earlier file";
        ConversionInput in = input("kept.mpg");
        in.PhotoPaths[at] = damaged;
        Recorder rec;
        Conversion conversion(in, {}, rec);
        rec.conversion = &conversion;
        try {
            conversion.run();
            ADD_FAILURE() << "photo " << at << ": the run must end with an error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("damaged.png"), std::string::npos) << e.what();
        }
        EXPECT_EQ(rec.frames, at == 0 ? 0 : 80) << "photo " << at; // 50 + 30 frames a photo
        EXPECT_FALSE(conversion.running());
        EXPECT_EQ(readAll(output), "earlier file");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4)
            << "the photos and the old file only";
    }
}

// Stop pressed from the event pump (the window's button, Ctrl-C on the command line) while
// frames are drawn ahead: the run ends soon after with a shorter complete file, and a frame
// notice that fails ends the run with its error, however many frames wait to be encoded.
TEST_F(ConversionRun, StopAndErrorsReachARunWhoseFramesAreDrawnAhead)
{
    Recorder stopper;
    stopper.stopAtPump = 81;
    Conversion stopped(input("pumped.mpg"), {}, stopper);
    stopper.conversion = &stopped;
    EXPECT_EQ(stopped.run(), MclResult::Aborted);
    EXPECT_GE(stopper.frames, 1);
    EXPECT_LE(stopper.frames, 41); // pump 81 comes at the latest with frame 41
    EXPECT_EQ(decodedFrames((dir / "pumped.mpg").string()), stopper.frames);

    Recorder failing;
    failing.failAfter = 5;
    Conversion failed(input("failed.mpg"), {}, failing);
    try {
        failed.run();
        ADD_FAILURE() << "the notice's error must end the run";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the window went away");
    }
    EXPECT_EQ(failing.frames, 6);
    EXPECT_FALSE(failed.running());
    EXPECT_FALSE(fs::exists(dir / "failed.mpg"));
    failing.failAfter = -1;
    EXPECT_EQ(failed.run(), MclResult::Finished);
    EXPECT_EQ(failing.frames, 160);
}

TEST_F(ConversionRun, SameSeedSameBytesOtherSeedOtherBytes)
{
    ConversionOptions options;
    options.Seed = 42;
    Recorder rec;
    Conversion a(input("a.mpg"), options, rec);
    a.run();
    Conversion b(input("b.mpg"), options, rec);
    b.run();
    options.Seed = 43;
    Conversion c(input("c.mpg"), options, rec);
    c.run();
    const std::string bytesA = readAll((dir / "a.mpg").string());
    EXPECT_FALSE(bytesA.empty());
    EXPECT_EQ(bytesA, readAll((dir / "b.mpg").string()));
    EXPECT_NE(bytesA, readAll((dir / "c.mpg").string()));
}

TEST_F(ConversionRun, FadeOutChangesOnlyAFileWhoseMusicTheVideosEndCuts)
{
    // The video lasts 5.3 s: 3 s of music end before it, 9 s are cut by its end.
    ConversionOptions options;
    options.Seed = 42;
    Recorder rec;
    for (const double musicSeconds : {3.0, 9.0}) {
        const std::string music = (dir / "music.wav").string();
        testing_helpers::WriteTone(music, musicSeconds, false);
        std::string bytes[2];
        for (const bool fadeOut : {false, true}) {
            ConversionInput in = input(fadeOut ? "fade.mpg" : "plain.mpg");
            in.MusicPaths = {music};
            in.FadeOut = fadeOut;
            Conversion conversion(in, options, rec);
            ASSERT_EQ(conversion.run(), MclResult::Finished);
            bytes[fadeOut] = readAll(in.OutputPath);
        }
        ASSERT_GT(bytes[0].size(), 10000u);
        EXPECT_EQ(bytes[0] == bytes[1], musicSeconds < 5.0) << musicSeconds << " s of music";
    }
}

TEST_F(ConversionRun, ARunAfterAStoppedOneStartsAfresh)
{
    ConversionOptions options;
    options.Seed = 42;
    Recorder rec;
    Conversion fresh(input("fresh.mpg"), options, rec);
    ASSERT_EQ(fresh.run(), MclResult::Finished);

    Conversion conversion(input("again.mpg"), options, rec);
    rec.conversion = &conversion;
    rec.stopAfter = 39;
    ASSERT_EQ(conversion.run(), MclResult::Aborted);
    rec.stopAfter = -1;
    EXPECT_EQ(conversion.run(), MclResult::Finished);
    EXPECT_EQ(rec.frames, 160);
    EXPECT_EQ(readAll((dir / "again.mpg").string()), readAll((dir / "fresh.mpg").string()));
}

// An output that leads to one of the run's own files, by its name or through a link, is
// refused before anything is read or written, naming both files.
TEST_F(ConversionRun, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten)
{
    const std::string music = (dir / "tune.wav").string(), project = (dir / "show.vlt").string();
    std::ofstream(music) << "music";
    std::ofstream(project) << "project";
    fs::create_symlink(photos[1], dir / "latest.png");
    fs::create_hard_link(music, dir / "same-tune.wav");
    const struct {
        std::string output, input;
    } cases[] = {
        {photos[0], photos[0]},
        {(dir / "latest.png").string(), photos[1]},
        {(dir / "same-tune.wav").string(), music},
        {project, project},
    };
    for (const auto& c : cases) {
        ConversionInput in = input("unused.mpg");
        in.OutputPath = c.output;
        in.MusicPaths = {music};
        in.ProjectPath = project;
        const std::string before = readAll(c.input);
        Recorder rec;
        Conversion conversion(in, {}, rec);
        try {
            conversion.run();
            ADD_FAILURE() << c.output << " was written";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(c.output + ": the output is the same file as the ", 0), 0u)
                << message;
            EXPECT_NE(message.find(c.input + "; choose another output file"), std::string::npos)
                << message;
        }
        EXPECT_EQ(rec.plan.TotalFrames, 0) << "nothing started";
        EXPECT_EQ(readAll(c.input), before);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 6)
        << "two photos, the music, its hard link, the project and the link";
}
