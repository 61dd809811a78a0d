#pragma once

#include "OutputFile.h"
#include "StreamPlan.h"

struct MclImage;

namespace mcl {

// The video encoder of a conversion and its stream in the output file. Frame n is shown at
// n / frame rate: the time base is one frame and the times count frames.
class VideoStream {
public:
    VideoStream(OutputFile& output, const VideoPlan& plan, bool bitExact);

    // Encodes the image as frame number index; the encoder references the image's planes
    // instead of copying them. keyFrame: the frame starts a scene, which an H.264 encoder
    // makes a key frame (the disc encoders keep their fixed groups).
    void encode(const MclImage& image, int64_t index, bool keyFrame = false);
    // Drains the frames the encoder still holds (B-frames, lookahead).
    void flush();

    AVRational timeBase() const { return encoder_->time_base; }

private:
    OutputFile& output_;
    av::CodecContextPtr encoder_;
    AVStream* stream_ = nullptr;
    av::FramePtr frame_ = av::allocFrame();
    av::PacketPtr packet_ = av::allocPacket();
    std::string what_;
    bool keysOnRequest_ = false;
};

} // namespace mcl
