#pragma once

#include "AudioFormat.h"
#include "FadeOut.h"
#include "OutputFile.h"
#include "StreamPlan.h"

namespace mcl {

// The audio encoder of a conversion, its stream in the output file and the queue of samples
// waiting for it. Samples are counted from the start of the video; the encoder always gets
// whole frames of frame_size samples.
class AudioStream {
public:
    AudioStream(OutputFile& output, const AudioPlan& plan, bool bitExact);

    AudioFormat format() const;
    AVAudioFifo* queue() { return queue_.get(); }
    // Samples encoded or waiting in the queue.
    int64_t samplesAvailable() const;
    // Encodes whole frames from the queue as long as they end by sample end.
    void encodeUntil(int64_t end);
    // Encodes exactly up to sample end (the last frame padded with silence by the encoder),
    // drops what is queued past it and drains the encoder. The queue must hold enough.
    void finish(int64_t end);
    // Samples encoded from now on fade out over this span of the track.
    void setFade(const FadeSpan& fade) { fade_ = fade; }

private:
    void encodeFrame(int samples);

    OutputFile& output_;
    av::CodecContextPtr encoder_;
    AVStream* stream_ = nullptr;
    av::AudioFifoPtr queue_;
    av::FramePtr frame_ = av::allocFrame();
    av::PacketPtr packet_ = av::allocPacket();
    int64_t encoded_ = 0;
    FadeSpan fade_;
    std::string what_;
};

} // namespace mcl
