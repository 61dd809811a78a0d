#include "PvMp3.h"

#include "MusicInfo.h"
#include "Player.h"

#include <exception>

namespace {

// The one player of the process, made on first use. Being a static, it is destroyed at exit,
// which stops playback and joins the decoding thread before the rest of the program's statics
// go away.
pvmp3::Player& player()
{
    static pvmp3::Player instance;
    return instance;
}

} // namespace

// The calls report nothing: every failure ends in a quiet "no".

bool pvInitMp3(int width, int height, int bands)
{
    try {
        return player().init(width, height, bands);
    } catch (const std::exception&) {
        return false;
    }
}

bool pvGetMp3Info(const char* path, int* sampleRate, int* seconds)
{
    pvmp3::MusicInfo info;
    bool read = false;
    try {
        if (path) {
            info = pvmp3::readMusicInfo(path);
            read = true;
        }
    } catch (const std::exception&) {
        info = {};
    }
    if (sampleRate)
        *sampleRate = info.sampleRate;
    if (seconds)
        *seconds = info.seconds;
    return read;
}

bool pvPlayMp3(const char* path)
{
    try {
        return path && player().play(path);
    } catch (const std::exception&) {
        return false;
    }
}

void pvStopMp3()
{
    player().stop();
}

void pvPauseMp3()
{
    player().pause();
}

void pvResumeMp3()
{
    player().resume();
}

double pvGetPosition()
{
    return player().position();
}

int pvGetVisual(float* levels, int count)
{
    try {
        return player().visual(levels, count);
    } catch (const std::exception&) {
        return 0;
    }
}

void pvDrawVisual(uint32_t* pixels, int stride)
{
    try {
        player().drawVisual(pixels, stride);
    } catch (const std::exception&) {
        // nothing drawn this time
    }
}
