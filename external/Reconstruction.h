#pragma once

#include "ffmpeg/AvPtr.h"

#include <vector>

namespace mcl {

// The picture a decoder shows after the packets an MPEG-2 encoder has given so far: what a
// held photo looks like on the disc, which the next frames refine. It keeps the packets since
// the last I-frame and decodes them only when a picture is asked for, so frames nobody asks
// about (a transition's) cost no decoding. With bitExact (as the encoder is) the decoder's
// inverse transform is the encoder's own, and the picture is the encoder's reference.
class Reconstruction {
public:
    explicit Reconstruction(bool bitExact);

    // A packet the encoder gave; a key packet (an I-frame) drops the ones before it.
    void add(const AVPacket& packet);
    // The picture after the last packet added (planar YUV 4:2:0), or nullptr when there is
    // none or the packets do not decode.
    const AVFrame* picture();

private:
    av::CodecContextPtr decoder_;
    std::vector<av::PacketPtr> packets_; // since the last I-frame
    size_t decoded_ = 0; // of them, sent to the decoder
    av::FramePtr picture_ = av::allocFrame();
    av::FramePtr received_ = av::allocFrame();
    bool current_ = false; // picture_ follows the last packet added
    bool failed_ = false;
};

} // namespace mcl
