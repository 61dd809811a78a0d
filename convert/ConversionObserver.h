#pragma once

#include "ConversionPlan.h"

#include "external/MclDef.h"

#include <string>

namespace convert {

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

} // namespace convert
