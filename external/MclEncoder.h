/*
 * Holds what a handle given by MclCreate stands for: the settings the setters fill in, the
 * callbacks and their contexts, the run's state flags, and the warnings of the last conversion.
 */
#pragma once

#include "EncoderSettings.h"
#include "MclDef.h"

#include <atomic>
#include <string>
#include <vector>

// The four callbacks of a conversion with their contexts.
struct MclCallbacks {
    MclVideoSourceFunc videoSource = nullptr;
    void* videoSourceContext = nullptr;
    MclVideoNotifyFunc videoNotify = nullptr;
    void* videoNotifyContext = nullptr;
    MclAudioSourceFunc audioSource = nullptr;
    void* audioSourceContext = nullptr;
    MclAudioNotifyFunc audioNotify = nullptr;
    void* audioNotifyContext = nullptr;
};

struct MclEncoder {
    mcl::EncoderSettings settings;
    MclCallbacks callbacks;
    // This flag is atomic so that MclAbort can set it while a run reads it.
    std::atomic<bool> abortRequested{false};
    // This flag is set and cleared only by RunningGuard.
    bool running = false;
    bool freeRequested = false;
    std::vector<std::string> warnings;
};
