#pragma once

#include "AudioFormat.h"
#include "ffmpeg/AvPtr.h"
#include "ffmpeg/OpenInput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mcl {

// One music item: a file decoded and converted to the encoder's sample format and rate,
// optionally cut to a stretch (start, length). Damaged data is skipped and reported once in
// warnings; the item then gives the sound it has.
class AudioReader {
public:
    // Opens the file by the program's one opening rule (av::OpenInput: a regular WAV or MPEG
    // audio file); throws std::runtime_error naming it when it holds no readable sound.
    // A negative length keeps the whole file from start.
    AudioReader(const std::string& path, const AudioFormat& target, double startSeconds,
                double lengthSeconds, std::vector<std::string>& warnings);

    // Decodes more of the item and appends its samples to queue; returns how many it
    // appended, 0 once the item is used up.
    int readInto(AVAudioFifo* queue);
    double secondsGiven() const;

private:
    void step(AVAudioFifo* queue);
    void readPacket();
    void convert(AVFrame* decoded, AVAudioFifo* queue);
    void keep(const AVFrame* converted, AVAudioFifo* queue);
    void warnDamaged(int code);

    std::string path_;
    AudioFormat target_;
    std::vector<std::string>& warnings_;
    av::MediaInput input_;
    int streamIndex_;
    av::CodecContextPtr decoder_;
    av::SwrPtr resampler_;
    av::PacketPtr packet_ = av::allocPacket();
    av::FramePtr decoded_ = av::allocFrame();
    av::FramePtr converted_ = av::allocFrame();
    int64_t skipLeft_ = 0; // samples before the start, still to drop
    int64_t keepLeft_ = 0; // samples of the stretch still to give
    int64_t given_ = 0;
    int errorsInARow_ = 0;
    bool inputEnded_ = false;
    bool done_ = false;
    bool warnedDamage_ = false;
};

} // namespace mcl
