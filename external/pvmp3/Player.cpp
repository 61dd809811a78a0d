#include "Player.h"

#include "AudioDecoder.h"
#include "OutputFormat.h"
#include "Spectrum.h"
#include "VisualBars.h"

#include <algorithm>
#include <exception>

namespace pvmp3 {

namespace {

constexpr size_t kRingFrames = 16384; // about 0.37 s decoded ahead
constexpr size_t kSpectrumFrames = 2048; // about 46 ms, the latest heard
constexpr float kFallPerPoll = 0.08f; // a full bar sinks in about half a second at 25 polls/s
constexpr int kMaxBands = 256;
constexpr int kMaxSide = 8192;

} // namespace

Player::Player()
    : width_(133)
    , height_(55)
    , levels_(32, 0.0f)
    , window_(kSpectrumFrames)
    , ring_(kRingFrames)
    , recent_(kSpectrumFrames)
{
}

Player::~Player()
{
    std::lock_guard lock(mutex_);
    stopPlayback();
    device_.reset();
    subsystem_.reset();
}

bool Player::init(int width, int height, int bands)
{
    std::lock_guard lock(mutex_);
    width_ = std::clamp(width, 0, kMaxSide);
    height_ = std::clamp(height, 0, kMaxSide);
    levels_.assign(size_t(std::clamp(bands, 1, kMaxBands)), 0.0f);
    return openOutput();
}

// Starts SDL audio and opens the device unless that was done before. False when there is no
// audio output; the next call tries again.
bool Player::openOutput()
{
    if (device_)
        return true;
    try {
        if (!subsystem_)
            subsystem_ = std::make_unique<AudioSubsystem>();
        device_ = std::make_unique<AudioDevice>(&Player::fillDevice, this);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Player::play(const std::string& path)
{
    std::lock_guard lock(mutex_);
    stopPlayback();
    std::unique_ptr<AudioDecoder> decoder;
    try {
        decoder = std::make_unique<AudioDecoder>(path);
    } catch (const std::exception&) {
        return false; // not a music file we can read: nothing plays
    }
    if (!openOutput())
        return false;
    decoder_ = std::thread(&Player::decodeAll, this, std::move(decoder));
    loaded_ = true;
    device_->setPaused(false);
    return true;
}

void Player::decodeAll(std::unique_ptr<AudioDecoder> decoder)
{
    std::vector<int16_t> samples;
    try {
        while (decoder->decode(samples))
            if (!ring_.push(samples.data(), samples.size() / kOutputChannels))
                return; // stopped
    } catch (const std::exception&) {
        // A damaged stream ends here; what was decoded still plays.
    }
}

void Player::fillDevice(void* user, Uint8* stream, int length)
{
    Player& self = *static_cast<Player*>(user);
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    const size_t frames = size_t(length) / (sizeof(int16_t) * kOutputChannels);
    const size_t played = self.ring_.pop(out, frames);
    self.playedFrames_.fetch_add(int64_t(played), std::memory_order_relaxed);
    self.recent_.append(out, frames); // with the silence after the end of the file
}

void Player::stop()
{
    std::lock_guard lock(mutex_);
    stopPlayback();
}

// Afterwards no callback runs and no decoding thread exists until the next play.
void Player::stopPlayback()
{
    if (device_)
        device_->setPaused(true);
    ring_.cancel();
    if (decoder_.joinable())
        decoder_.join();
    ring_.reset();
    recent_.clear();
    playedFrames_ = 0;
    loaded_ = false;
    paused_ = false;
    std::fill(levels_.begin(), levels_.end(), 0.0f);
}

void Player::pause()
{
    std::lock_guard lock(mutex_);
    paused_ = true;
    if (device_)
        device_->setPaused(true);
}

void Player::resume()
{
    std::lock_guard lock(mutex_);
    paused_ = false;
    if (device_ && loaded_)
        device_->setPaused(false);
}

double Player::position() const
{
    return double(playedFrames_.load(std::memory_order_relaxed)) / kOutputRate;
}

// Each band shows the louder of the sound heard now and its last value lowered a step, so
// bars rise at once and sink smoothly; while paused the sound counts as silence.
void Player::updateLevels()
{
    std::vector<float> now(levels_.size(), 0.0f);
    if (loaded_ && !paused_) {
        recent_.copyTo(window_.data());
        computeBandLevels(window_.data(), window_.size(), kOutputRate, now.data(), int(now.size()));
    }
    for (size_t b = 0; b < levels_.size(); ++b)
        levels_[b] = std::max(now[b], levels_[b] - kFallPerPoll);
}

int Player::visual(float* levels, int count)
{
    std::lock_guard lock(mutex_);
    updateLevels();
    const int n = std::clamp(count, 0, int(levels_.size()));
    if (levels)
        std::copy_n(levels_.begin(), n, levels);
    return levels ? n : 0;
}

void Player::drawVisual(uint32_t* pixels, int stride)
{
    std::lock_guard lock(mutex_);
    updateLevels();
    drawLevelBars(levels_.data(), int(levels_.size()), pixels, width_, height_, stride);
}

} // namespace pvmp3
