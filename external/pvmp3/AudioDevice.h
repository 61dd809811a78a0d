#pragma once

#include <SDL2/SDL_audio.h>

namespace pvmp3 {

// SDL's audio subsystem, started for the object's life.
class AudioSubsystem {
public:
    // Throws std::runtime_error when SDL finds no audio driver that works.
    AudioSubsystem();
    ~AudioSubsystem();

    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;
};

// The default output device, opened in the format of OutputFormat.h (SDL converts to whatever
// the hardware takes) and paused until told otherwise. SDL calls `fill` on its own thread for
// every buffer it needs; pausing waits until a running call has returned.
class AudioDevice {
public:
    using Fill = void (*)(void* user, Uint8* stream, int length);

    // Throws std::runtime_error when no device can be opened.
    AudioDevice(Fill fill, void* user);
    ~AudioDevice();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void setPaused(bool paused);

private:
    SDL_AudioDeviceID id_;
};

} // namespace pvmp3
