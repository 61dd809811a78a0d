/*
 * Supplies the test side of an encoder run: disc profiles looked up by name, the encoder calls
 * each profile implies, and a Slideshow fed to the encoder through callbacks. convert registers
 * free functions that cast their context back to the Slideshow, which draws a moving picture per
 * video request, hands over music files by index and records what the encoder asked for and
 * reported. The encoder, image and name list live only while one convert call runs.
 */
#include "TestSlideshow.h"

#include <algorithm>
#include <stdexcept>

namespace testsupport {

const std::vector<Profile>& profiles()
{
    // Each entry gives its values in the order of Profile's fields, from name to tool; the table
    // is built once, so references from profileNamed stay valid for the whole run, which Slideshow
    // needs since it keeps its profile by reference.
    static const std::vector<Profile> all = {
        {"VCD-NTSC", 352,          240,   30000.0 / 1001, false,
         1,          1150,         0,     1151,           1,
         44100,      224,          "VCD", "NTSC",         "mpeg1video",
         "mp2",      "30000/1001", 18,    327680,         "vcdimager"},
        {"VCD-PAL", 352, 288,   25.0,  false,        1,     1150,   0,  1151,   1,
         44100,     224, "VCD", "PAL", "mpeg1video", "mp2", "25/1", 15, 327680, "vcdimager"},
        {"SVCD-NTSC", 480,          480,    30000.0 / 1001, true,
         3,           2376,         1982,   2420,           1,
         44100,       384,          "SVCD", "NTSC",         "mpeg2video",
         "mp2",       "30000/1001", 18,     1835008,        "vcdimager"},
        {"SVCD-PAL", 480, 576,    25.0,  true,         3,     2376,   1982, 2420,    1,
         44100,      384, "SVCD", "PAL", "mpeg2video", "mp2", "25/1", 15,   1835008, "vcdimager"},
        {"DVD-NTSC", 720,          480,   30000.0 / 1001, true,
         4,          6000,         2500,  8000,           2,
         48000,      384,          "DVD", "NTSC",         "mpeg2video",
         "ac3",      "30000/1001", 18,    1835008,        "dvdauthor"},
        {"DVD-PAL", 720, 576,   25.0,  true,         4,     6000,   2500, 8000,    2,
         48000,     384, "DVD", "PAL", "mpeg2video", "ac3", "25/1", 15,   1835008, "dvdauthor"},
    };
    return all;
}

// googletest calls this for parameters, so tests show the profile's name.
void PrintTo(const Profile& profile, std::ostream* out)
{
    *out << profile.name;
}

const Profile& profileNamed(const std::string& name)
{
    for (const auto& p : profiles())
        if (p.name == name)
            return p;
    throw std::invalid_argument("no profile " + name);
}

void applyProfile(MclEncoder* encoder, const Profile& p)
{
    if (p.mpeg2)
        MclEnableMPEG2(encoder);
    MclVideoSetFrameRate(encoder, p.frameRate);
    MclVideoSetKeepDuration(encoder, -1);
    MclVideoSetFormat(encoder, p.width, p.height, 24);
    MclVideoSetCodec(encoder, p.videoCodec);
    MclVideoSetBitRate(encoder, p.videoTarget, p.videoMinimum, p.videoMaximum);
    MclAudioSetCodec(encoder, p.audioCodec);
    MclAudioSetFormat(encoder, p.sampleRate, 2, 16);
    MclAudioSetBitRate(encoder, p.audioBitRate);
}

namespace {

void videoSource(MclSource* source, void* context)
{
    static_cast<Slideshow*>(context)->answerVideo(source);
}

void videoNotify(void* context, const MclImage*, int frameNumber)
{
    auto* show = static_cast<Slideshow*>(context);
    // The frame is recorded before the optional hook runs, so a hook that throws still leaves it
    // in notifiedFrames.
    show->notifiedFrames.push_back(frameNumber);
    if (show->onNotify)
        show->onNotify(frameNumber);
}

void audioSource(MclSource* source, int index, void* context)
{
    static_cast<Slideshow*>(context)->answerAudio(source, index);
}

void audioNotify(void* context, int index, double seconds)
{
    static_cast<Slideshow*>(context)->audioItemsDone.emplace_back(index, seconds);
}

// A pattern that moves every frame: diagonal colour bands and a bright square sliding across.
void drawPattern(effects::FrameBitmap& b, int n, uint32_t seed)
{
    // The square is a quarter of the height on a side and moves 7 pixels a frame, wrapping before
    // the right edge: at 352x240 it is 60 pixels and frame 50 puts it at 350 % 292 = 58.
    const int square = b.height() / 4;
    const int squareX = (n * 7) % (b.width() - square);
    for (int y = 0; y < b.height(); ++y) {
        uint32_t* row = b.row(y);
        for (int x = 0; x < b.width(); ++x) {
            // Bands shift 3 steps a frame and wrap through the mask; seed offsets both bands and
            // blue, so different seeds give different pictures.
            const auto band = static_cast<uint8_t>((x + y + n * 3 + seed * 40) & 0xff);
            row[x] = effects::Bgr(band, static_cast<uint8_t>(255 - band),
                                  static_cast<uint8_t>((y * 2 + seed * 90) & 0xff));
        }
        if (y >= square && y < 2 * square)
            for (int x = squareX; x < squareX + square; ++x)
                row[x] = effects::Bgr(255, 255, 255);
    }
}

} // namespace

Slideshow::Slideshow(const Profile& p)
    : profile(p)
    , frame(p.width, p.height)
{
}

double Slideshow::videoSeconds() const
{
    // Only shown frames count: 30 frames at 30000/1001 last 1.001 s, at 25 fps 1.2 s.
    return frames / profile.frameRate;
}

void Slideshow::answerVideo(MclSource* source)
{
    // Requests count from 0: with frames = 30, requests 0 to 29 are shown, 30 is handed over with
    // MclSourceSkip, and any later one gets MclSourceFinished.
    const int n = requests++;
    if (onVideoRequest)
        onVideoRequest(n);
    if (n > frames) {
        MclSourceFinished(source);
        return;
    }
    if (n == frames) { // the last request: its picture is handed over but not shown
        MclSourceSkip(source);
        ++skippedFrames;
    }
    // The picture is still set after the abort, so this request gets a full answer.
    if (n == abortAtFrame)
        MclAbort(encoder);
    if (draw)
        draw(frame, n);
    else
        drawPattern(frame, n, seed);
    MclDIBToImg(image, frame);
    MclSourceSetImage(source, image);
    if (std::find(groupStarts.begin(), groupStarts.end(), n) != groupStarts.end())
        MclSourceStartGroup(source);
}

void Slideshow::answerAudio(MclSource* source, int index)
{
    if (onAudioRequest)
        onAudioRequest(index);
    std::string path;
    // The list was filled from music in the same order, so a valid index also indexes music; the
    // list's end ends the audio.
    if (!MclListGetName(names, index, path)) {
        MclSourceFinished(source);
        return;
    }
    const MusicItem& item = music[static_cast<size_t>(index)];
    MclSourceSetFile(source, path);
    // A negative length means the whole file, so startSeconds is then ignored as well.
    if (item.lengthSeconds >= 0) {
        MclSourceSetStartTime(source, item.startSeconds);
        MclSourceSetLenTime(source, item.lengthSeconds);
    }
    if (item.fadeSeconds > 0)
        MclSourceSetFadeOut(source, item.fadeSeconds);
}

MclResult Slideshow::convert(const std::string& path, bool bitExact)
{
    MclImagePtr img = MclImgCreate();
    MclImgRedim(img.get(), profile.width, profile.height, 24);
    MclEncoderPtr enc = MclCreate();
    MclListPtr list = MclListCreate();
    for (const auto& item : music)
        MclListAdd(list.get(), item.path + ";", 16, 0, 0);
    // The callbacks reach these through the members; they point into the locals img, enc and list,
    // so they are usable only until convert returns.
    image = img.get();
    encoder = enc.get();
    names = list.get();
    MclAssignVideoSource(encoder, videoSource, this);
    MclAssignVideoFunc(encoder, videoNotify, this);
    if (assignAudioSource)
        MclAssignAudioSource(encoder, audioSource, this);
    MclAssignAudioFunc(encoder, audioNotify, this);
    MclVideoSetFileName(encoder, path);
    MclAudioSetFileName(encoder, path);
    applyProfile(encoder, profile);
    MclSetBitExact(encoder, bitExact);
    const MclResult result = MclConvert(encoder);
    // Read before enc is destroyed on return.
    warnings = MclGetWarnings(encoder);
    return result;
}

} // namespace testsupport
