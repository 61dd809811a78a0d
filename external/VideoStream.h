#pragma once

#include "FrameQuantiser.h"
#include "OutputFile.h"
#include "Reconstruction.h"
#include "StreamPlan.h"

#include <optional>
#include <vector>

struct MclImage;

namespace mcl {

// The video encoder of a conversion and its stream in the output file. Frame n is shown at
// n / frame rate: the time base is one frame and the times count frames.
class VideoStream {
public:
    VideoStream(OutputFile& output, const VideoPlan& plan, bool bitExact);

    // Encodes the image as frame number index; the encoder references the image's planes
    // instead of copying them. groupStart: the frame starts a photo; an MPEG-2 encoder makes it
    // an I-frame that opens a closed group (where a DVD chapter can start), an H.264 encoder an
    // IDR frame; a Video CD's constant-rate stream ignores it.
    void encode(const MclImage& image, int64_t index, bool groupStart = false);
    // Drains the frames the encoder still holds (B-frames, lookahead).
    void flush();

    AVRational timeBase() const { return encoder_->time_base; }

private:
    void chooseQuantiser(const AVFrame& image, int64_t index, bool groupStart);
    bool refineBand(const AVFrame& image, const AVFrame& decoded,
                    const FrameQuantiser::Choice& band);
    void noteCoded(const AVPacket& packet);

    OutputFile& output_;
    av::CodecContextPtr encoder_;
    AVStream* stream_ = nullptr;
    av::FramePtr frame_ = av::allocFrame();
    av::PacketPtr packet_ = av::allocPacket();
    std::string what_;
    bool keysOnRequest_ = false;
    // MPEG-2: each frame's quantiser chosen here; the previous frame tells a held photo.
    std::optional<FrameQuantiser> quantiser_;
    av::FramePtr previous_ = av::allocFrame();
    // MPEG-2: the picture decoded from the packets so far, which a held photo's P-frames
    // refine band by band; the frame number of the group's I-frame and of the last frame
    // coded. By row of macroblocks: the finest quantiser code a P-frame refined the held
    // picture at (kUnrefined since it was last coded whole), and whether the frame before
    // refined it further, which the decoded picture does not show yet.
    std::optional<Reconstruction> reconstruction_;
    int64_t groupStart_ = -1, lastCoded_ = -1;
    std::vector<int> rowCode_;
    std::vector<char> rowChanged_;
    std::vector<double> residual_;
};

} // namespace mcl
