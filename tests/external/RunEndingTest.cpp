// How a run ends: stopped (the file is finished and put in place), failed inside a callback
// (the same exception reaches the caller, nothing is left behind and an earlier file stays),
// or unable to write its file.

#include "StreamInspection.h"
#include "TestSlideshow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace testsupport;

namespace {

// An error of the caller's own type, so the test sees that the very exception came through.
struct PhotoUnreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(RunEnding, AbortFinishesAShorterFileInPlace)
{
    if (!toolAvailable("ffprobe") || !toolAvailable("dvdauthor"))
        GTEST_SKIP() << "ffprobe or dvdauthor is not installed";
    TempDir dir;
    writeToneWav(dir.file("tone.wav"), 44100, 2, 0.0, 3.0);
    Slideshow show(profileNamed("DVD-NTSC"));
    // 90 frames with 3 seconds of music, so the abort at request 40 comes well before the music or
    // the frames run out.
    show.frames = 90;
    show.abortAtFrame = 40; // the frame of that request is still encoded
    show.music = {{dir.file("tone.wav")}};
    ASSERT_EQ(show.convert(dir.file("show.mpg")), MclResult::Aborted);
    // Requests 0 through 40 make 41 calls; the probe then finds 41 frames in the file, and the
    // sound track is cut to their length within 35 ms.
    EXPECT_EQ(show.requests, 41);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"show.mpg", "tone.wav"}))
        << "no temporary file left";

    const ProbedFile file = probe(dir.file("show.mpg"));
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.video.at("nb_read_frames"), "41");
    const SoundTrack sound = readSoundTrack(dir.file("show.mpg"));
    EXPECT_NEAR(sound.seconds, 41 / show.profile.frameRate, 0.035);
    // An empty list means dvdauthor printed no WARN or ERR line and exited with 0 for both its
    // title and table-of-contents runs.
    EXPECT_TRUE(authoringComplaints("dvdauthor", "DVD", "NTSC", dir.file("show.mpg")).empty());
}

// A source that stops the run without handing over any picture.
void abortingSource(MclSource*, void* context)
{
    // The context is the encoder itself, passed in by the test, so the very first frame request
    // ends the run.
    MclAbort(static_cast<MclEncoder*>(context));
}

TEST(RunEnding, AbortBeforeTheFirstFrameLeavesTheEarlierFile)
{
    TempDir dir;
    writeFile(dir.file("show.mpg"), "earlier video");
    MclEncoderPtr encoder = MclCreate();
    MclAssignVideoSource(encoder.get(), abortingSource, encoder.get());
    MclVideoSetFileName(encoder.get(), dir.file("show.mpg"));
    applyProfile(encoder.get(), profileNamed("VCD-PAL"));
    EXPECT_EQ(MclConvert(encoder.get()), MclResult::Aborted);
    EXPECT_EQ(readFile(dir.file("show.mpg")), "earlier video");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"show.mpg"});
}

// Each callback throws in the middle of the run.
struct FailingCallback {
    const char* name;
    void (*arm)(Slideshow& show);
};

// All three throw the same PhotoUnreadable text. The audio entry throws on index 1, the request
// for the second music item, so the test below needs at least two items.
const FailingCallback kFailingCallbacks[] = {
    {"VideoSource",
     [](Slideshow& show) {
         show.onVideoRequest = [](int frame) {
             if (frame == 12)
                 throw PhotoUnreadable("beach.jpg: not a JPEG file");
         };
     }},
    {"VideoNotification",
     [](Slideshow& show) {
         show.onNotify = [](int frame) {
             if (frame == 20)
                 throw PhotoUnreadable("beach.jpg: not a JPEG file");
         };
     }},
    {"AudioSource",
     [](Slideshow& show) {
         show.onAudioRequest = [](int index) {
             if (index == 1)
                 throw PhotoUnreadable("beach.jpg: not a JPEG file");
         };
     }},
};

// Makes gtest print the case's name in failure messages instead of the struct's raw bytes.
void PrintTo(const FailingCallback& c, std::ostream* out)
{
    *out << c.name;
}

class CallbackFailure : public ::testing::TestWithParam<FailingCallback> { };

TEST_P(CallbackFailure, PropagatesAndLeavesTheEarlierFile)
{
    TempDir dir;
    writeToneWav(dir.file("tone.wav"), 44100, 2, 0.0, 0.2);
    writeFile(dir.file("show.mpg"), "earlier video");
    Slideshow show(profileNamed("DVD-PAL"));
    show.frames = 40;
    // Two music items, so the audio hook is reached with index 1.
    show.music = {{dir.file("tone.wav")}, {dir.file("tone.wav")}};
    GetParam().arm(show);
    // Catching the test's own PhotoUnreadable, not a base class, checks that the exception thrown
    // in the callback reaches the caller unchanged. Any other exception type leaves this block and
    // fails the test.
    try {
        show.convert(dir.file("show.mpg"));
        FAIL() << "the run was reported as a success";
    } catch (const PhotoUnreadable& error) {
        EXPECT_STREQ(error.what(), "beach.jpg: not a JPEG file");
    }
    EXPECT_EQ(readFile(dir.file("show.mpg")), "earlier video");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"show.mpg", "tone.wav"}));
}

INSTANTIATE_TEST_SUITE_P(Callbacks, CallbackFailure, ::testing::ValuesIn(kFailingCallbacks),
                         [](const auto& test) { return std::string(test.param.name); });

// The encoder is released from inside its own video source (a window closed mid-run): the run
// stops, the file is finished, and the encoder is released once, when MclConvert returns.
TEST(RunEnding, EncoderFreedInsideACallbackIsReleasedWhenTheRunEnds)
{
    TempDir dir;
    const Profile& p = profileNamed("VCD-NTSC");
    MclImagePtr image = MclImgCreate();
    MclImgRedim(image.get(), p.width, p.height, 24);
    MclDIBToImg(image.get(), effects::FrameBitmap(p.width, p.height));
    struct Context {
        MclEncoder* encoder;
        MclImage* image;
        int requests = 0;
    } context{MclCreate().release(), image.get()};
    MclAssignVideoSource(
        context.encoder,
        [](MclSource* source, void* c) {
            auto& ctx = *static_cast<Context*>(c);
            // On the sixth request the encoder is freed from inside its own source, and the image
            // is still handed over. Aborted together with exactly 6 requests shows that the run
            // stopped at that frame.
            if (++ctx.requests == 6)
                MclFree(ctx.encoder);
            MclSourceSetImage(source, ctx.image);
        },
        &context);
    MclVideoSetFileName(context.encoder, dir.file("show.mpg"));
    applyProfile(context.encoder, p);
    EXPECT_EQ(MclConvert(context.encoder), MclResult::Aborted); // and released: no leak
    EXPECT_EQ(context.requests, 6);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"show.mpg"});
}

TEST(RunEnding, UnwritableFolderFailsNamingThePath)
{
    TempDir dir;
    writeFile(dir.file("plain-file"), "");
    std::filesystem::create_directory(dir.file("folder"));
    // Three ways a path can fail: its folder is missing, its parent is a plain file, or the path
    // is itself a folder. Each must throw a runtime_error whose text holds the path.
    for (const std::string& path : {dir.file("missing-folder/show.mpg"),
                                    dir.file("plain-file/show.mpg"), dir.file("folder")}) {
        Slideshow show(profileNamed("VCD-NTSC"));
        try {
            show.convert(path);
            FAIL() << "writing into " << path << " was reported as a success";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        EXPECT_EQ(show.requests, 0) << "no frame is asked for before the file exists";
    }
    // Only the two entries the test made are left, and the folder stays empty, so no file or
    // partial output was created.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"folder", "plain-file"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder")));
}

TEST(RunEnding, SourceWithoutFramesIsAnError)
{
    TempDir dir;
    Slideshow show(profileNamed("SVCD-PAL"));
    show.frames = 0; // the first request is the skipped one, then Finished
    // With no frames to give, the run throws and no output file is left behind.
    EXPECT_THROW(show.convert(dir.file("show.mpg")), std::runtime_error);
    EXPECT_TRUE(dir.entries().empty());
}

TEST(RunEnding, FrameOfTheWrongSizeIsRefused)
{
    TempDir dir;
    Slideshow show(profileNamed("DVD-NTSC"));
    // At frame 3 the image and the frame bitmap are both shrunk to 352 x 240 while the profile
    // stays 720 x 480. The refusal must be an invalid_argument whose text names the wrong size.
    show.onVideoRequest = [&](int frame) {
        if (frame == 3) {
            MclImgRedim(show.image, 352, 240, 24);
            show.frame = effects::FrameBitmap(352, 240);
        }
    };
    try {
        show.convert(dir.file("show.mpg"));
        FAIL() << "a 352 x 240 frame went into a 720 x 480 video";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("352 x 240"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(dir.entries().empty());
}

} // namespace
