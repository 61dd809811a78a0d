#pragma once

#include "ConversionInput.h"
#include "ConversionObserver.h"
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
