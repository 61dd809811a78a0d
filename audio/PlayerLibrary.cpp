/*
 * Binds the PlayerLibrary interface to the pv C functions: each override passes its arguments on
 * unchanged, with the path as a C string, and returns what the call returns.
 */
#include "PlayerLibrary.h"

#include "external/pvmp3/PvMp3.h"

namespace audio {

namespace {

class PvMp3 final : public PlayerLibrary {
public:
    bool init(int width, int height, int bands) override { return pvInitMp3(width, height, bands); }
    bool getInfo(const std::string& path, int* sampleRate, int* seconds) override
    {
        return pvGetMp3Info(path.c_str(), sampleRate, seconds);
    }
    bool play(const std::string& path) override { return pvPlayMp3(path.c_str()); }
    void stop() override { pvStopMp3(); }
    void pause() override { pvPauseMp3(); }
    void resume() override { pvResumeMp3(); }
};

} // namespace

PlayerLibrary& PvMp3Library()
{
    // Made on the first call and shared by every caller afterwards.
    static PvMp3 library;
    return library;
}

} // namespace audio
