#pragma once

#include "ConversionJob.h"

#include "external/MclDef.h"

namespace convert {

// Reseeds the generator (from the clock, or from the run's seed) and draws the effect of the
// next transition, 1..150 (or the run's fixed effect).
void ChooseEffect(ConversionJob& job);

// Takes photo i from the job's read-ahead (loaded, turned by its rotation text, fitted to the
// frame and drawn centred on black) into IncomingFrame.
void PrepareIncomingFrame(ConversionJob& job, size_t i);

// One stage of the current transition: the effect drawn into DisplayFrame towards
// IncomingFrame at this progress, with step 10 over the whole frame.
void DrawTransitionFrame(ConversionJob& job, int progress);

// Converts DisplayFrame into image unless image already holds its latest drawing (a held
// picture is converted once, however many frames show it).
void RefreshImage(ConversionJob& job, MclImage* image);

// What one request of the encoder's video source answers: a frame (DisplayFrame), the
// frame but skipped (the video ends before it), or nothing more.
struct FrameAnswer {
    bool Skip = false;
    bool Finished = false;
    bool StartsGroup = false; // a photo's first frame: the encoder opens a group of pictures
};

// Moves the job on by one request: draws its frame into DisplayFrame (transition, hold or
// photo change) and, after a photo change, reads the next photo (its error comes out here).
// After the last photo's hold the change frame is skipped and every later request finished.
FrameAnswer AdvanceJob(ConversionJob& job);

// The video source: draws the next frame (transition, hold or photo change), copies it into
// the encoder's image and answers the encoder's request with it; after the last photo's hold
// it skips the change frame and finishes.
void NextVideoFrame(ConversionJob& job, MclSource* source, MclImage* image);

} // namespace convert
