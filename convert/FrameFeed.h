#pragma once

#include "external/MclDef.h"

namespace convert {

// Where the frames of an encoder session come from, and who hears that one was encoded.
// Both are called from inside MclConvert, on its thread.
class FrameFeed {
public:
    // Answers one request of the encoder's video source. image is the session's frame image:
    // copy the frame into it and hand it over with MclSourceSetImage.
    virtual void nextFrame(MclSource* source, MclImage* image) = 0;
    // After every encoded frame, numbered from 0; image is the encoder's copy of the frame.
    virtual void frameEncoded(const MclImage* image, int frameNumber) = 0;

protected:
    ~FrameFeed() = default;
};

} // namespace convert
