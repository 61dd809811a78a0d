#pragma once

#include "ConversionInput.h"
#include "ConversionObserver.h"
#include "ConversionPlan.h"
#include "PhotoFrame.h"
#include "PhotoReadAhead.h"

#include "effects/FrameBitmap.h"
#include "effects/Geometry.h"
#include "external/MclDef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace convert {

// The state of one run of a conversion, read and written by the frame source while
// MclConvert runs. A job is made for one run and thrown away after it: the constructor puts
// it where a run starts (the first transition's effect drawn, the first photo read, the
// display black), so no run sees what the one before left.
struct ConversionJob {
    // Throws the loader's error when the first photo cannot be read. observer may be null.
    ConversionJob(const ConversionInput& input, const ConversionPlan& plan,
                  const ConversionOptions& options, ConversionObserver* observer);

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
    int32_t TotalFrames = 0;
    effects::Rect FrameRect;
    effects::Rect FittedRect;
    PhotoFrame Incoming; // IncomingFrame (Incoming.Frame) and FittedPhoto (Incoming.Fitted)
    effects::FrameBitmap DisplayFrame;
    bool HoldSettled = false; // DisplayFrame already holds the current effect at progress 100
    // Counts the drawings into DisplayFrame; ConvertedImage holds the picture of drawing
    // ConvertedDrawing, so a held picture is converted to the encoder's colours only once.
    uint64_t DisplayDrawing = 0;
    uint64_t ConvertedDrawing = 0;
    const MclImage* ConvertedImage = nullptr;
    // The next photos, prepared while this one is shown; a photo still being read when the
    // job ends is waited for.
    std::unique_ptr<PhotoReadAhead> Photos;
    std::vector<std::string> PhotoWarnings; // photos shown with a grey part, each once
};

} // namespace convert
