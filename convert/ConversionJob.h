#pragma once

#include "OutputProfile.h"
#include "PhotoFrame.h"

#include "effects/FrameBitmap.h"
#include "effects/Geometry.h"
#include "external/MclDef.h"

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace convert {

// What one conversion turns into a file: the photo list's paths and rotation texts in list
// order, the music list's paths, and the output settings.
struct ConversionInput {
    std::vector<std::string> PhotoPaths;
    std::vector<std::string> RotationTexts; // one per photo: "", "-90", "0", "90" or "180"
    std::vector<std::string> MusicPaths;
    DiscFormat Format = DiscFormat::VCD;
    TvSystem Tv = TvSystem::NTSC;
    int SecondsPerPhoto = 5;
    std::string OutputPath;
};

// Choices made for tests and the command line; the window uses the defaults.
struct ConversionOptions {
    // Reproducible runs: the generator is seeded from this instead of the clock, and the
    // encoder writes bit-exact output, so the same inputs give the same bytes.
    std::optional<uint32_t> Seed;
    // Effect 1..150 used for every transition instead of a random one; 0: random.
    int FixedEffect = 0;
};

// The numbers shown when a run starts.
struct ConversionPlan {
    std::string ProfileName;
    int FrameWidth = 0;
    int FrameHeight = 0;
    int32_t FramesPerPhoto = 0;
    int32_t TotalFrames = 0;
    int32_t TotalSeconds = 0;
    std::string PlayTimeText; // "00:01:07"
    std::string ExpectedSizeText; // "预期文件大小：9.15MB"
    int64_t ExpectedBytes = 0;
};

// Whoever drives a conversion (the window, the command line) hears from it through this.
class ConversionObserver {
public:
    virtual ~ConversionObserver() = default;
    // Once, before the first frame: the progress bar's range and the two estimate labels.
    virtual void planShown(const ConversionPlan&) { }
    // After every encoded frame, numbered from 0; image is the encoder's copy of the frame.
    virtual void frameEncoded(const MclImage* /*image*/, int /*frameNumber*/, int /*totalFrames*/)
    {
    }
    // Lets the window handle its pending events; Stop may run from here.
    virtual void pumpEvents() { }
    // A music file that added no (or only part of its) sound, named in the text.
    virtual void warning(const std::string&) { }
};

// The state of one running conversion, read and written by the frame source and the audio
// feed while MclConvert runs.
struct ConversionJob {
    ConversionInput Input;
    ConversionOptions Options;
    ConversionObserver* Observer = nullptr;

    int SecondsPerPhoto = 0;
    double FrameRate = 0;
    int32_t FramesPerPhoto = 0;
    int32_t HoldFramesLeft = 0;
    int32_t TransitionFrames = 50;
    int32_t TransitionStep = 0;
    int EffectNumber = 1;
    size_t PhotoIndex = 0;
    bool Finished = false;
    int FrameWidth = 0;
    int FrameHeight = 0;
    effects::Rect FrameRect;
    effects::Rect FittedRect;
    imaging::Bitmap RotationBuffer;
    PhotoFrame Incoming; // IncomingFrame (Incoming.Frame) and FittedPhoto (Incoming.Fitted)
    effects::FrameBitmap DisplayFrame;
    bool HoldSettled = false; // DisplayFrame already holds the current effect at progress 100
    std::future<PhotoFrame> Prefetch; // the next photo, prepared while this one is shown
    size_t PrefetchIndex = 0;
    int32_t TotalFrames = 0;
    int32_t TotalSeconds = 0;
    int32_t MusicSecondsUsed = 0;

    MclEncoder* Encoder = nullptr;
    MclImage* EncoderImage = nullptr;
    MclList* MusicNames = nullptr;
    bool StopRequested = false;
};

} // namespace convert
