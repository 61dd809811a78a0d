#pragma once

#include "AudioDevice.h"
#include "RecentSamples.h"
#include "SampleRing.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pvmp3 {

class AudioDecoder;

// One file playing at a time: a decoding thread fills the sample ring, the audio device's
// callback drains it. The device is opened once and kept, paused while nothing plays. Commands
// may come from any thread; they are serialised.
class Player {
public:
    Player();
    ~Player(); // stops playback and joins the decoding thread

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool init(int width, int height, int bands);
    bool play(const std::string& path);
    void stop();
    void pause();
    void resume();
    double position() const;
    int visual(float* levels, int count);
    void drawVisual(uint32_t* pixels, int stride);

private:
    static void fillDevice(void* user, Uint8* stream, int length);
    bool openOutput();
    void stopPlayback();
    void decodeAll(std::unique_ptr<AudioDecoder> decoder);
    void updateLevels();

    std::mutex mutex_; // serialises the commands; guards everything below up to the ring
    std::unique_ptr<AudioSubsystem> subsystem_;
    std::unique_ptr<AudioDevice> device_;
    std::thread decoder_;
    bool loaded_ = false; // a file was started and not stopped
    bool paused_ = false;
    int width_;
    int height_;
    std::vector<float> levels_; // one per band, as last shown
    std::vector<float> window_; // scratch for the spectrum

    // Shared with the decoding thread and the device callback; synchronised on their own.
    SampleRing ring_;
    RecentSamples recent_;
    std::atomic<int64_t> playedFrames_{0};
};

} // namespace pvmp3
