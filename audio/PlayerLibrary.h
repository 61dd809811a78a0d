#pragma once

// The music player layer as the audition commands call it, so that they can be exercised
// without sound: PvMp3Library() forwards to the real pv calls, tests put a recording fake in
// its place.

#include <string>

namespace audio {

class PlayerLibrary {
public:
    virtual ~PlayerLibrary() = default;

    virtual bool init(int width, int height, int bands) = 0;
    virtual bool getInfo(const std::string& path, int* sampleRate, int* seconds) = 0;
    virtual bool play(const std::string& path) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// The process's real player layer.
PlayerLibrary& PvMp3Library();

} // namespace audio
