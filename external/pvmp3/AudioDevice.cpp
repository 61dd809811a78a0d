#include "AudioDevice.h"

#include "OutputFormat.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>

namespace pvmp3 {

AudioSubsystem::AudioSubsystem()
{
    // SDL would otherwise catch SIGINT and SIGTERM and turn them into events nobody reads:
    // the program handles the signals that ask it to end itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("starting audio output: ") + SDL_GetError());
}

AudioSubsystem::~AudioSubsystem()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

SDL_AudioDeviceID openDevice(AudioDevice::Fill fill, void* user)
{
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = 1024; // about 23 ms per call of fill
    wanted.callback = fill;
    wanted.userdata = user;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0)
        throw std::runtime_error(std::string("opening the audio device: ") + SDL_GetError());
    return id;
}

} // namespace

AudioDevice::AudioDevice(Fill fill, void* user)
    : id_(openDevice(fill, user))
{
}

AudioDevice::~AudioDevice()
{
    SDL_CloseAudioDevice(id_);
}

void AudioDevice::setPaused(bool paused)
{
    SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

} // namespace pvmp3
