/*
 * Keeps the packets of the current group of pictures and replays them into an MPEG-2 decoder only
 * when picture() is called. A key packet restarts the group and clears both the failure and the
 * decoded count. add() marks the picture as stale, and picture() sends only the packets not yet
 * sent, keeping the last frame the decoder returned.
 */
#include "Reconstruction.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace mcl {

Reconstruction::Reconstruction(bool bitExact)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MPEG2VIDEO);
    // Without a decoder, picture() gives nullptr; the constructor does not throw for this.
    if (!codec)
        return;
    decoder_.reset(avcodec_alloc_context3(codec));
    if (!decoder_)
        return;
    decoder_->flags |= AV_CODEC_FLAG_LOW_DELAY; // each picture out as soon as it is in
    if (bitExact)
        decoder_->flags |= AV_CODEC_FLAG_BITEXACT;
    decoder_->thread_count = 1;
    if (avcodec_open2(decoder_.get(), codec, nullptr) < 0)
        decoder_.reset();
}

void Reconstruction::add(const AVPacket& packet)
{
    if (packet.flags & AV_PKT_FLAG_KEY) {
        packets_.clear();
        decoded_ = 0;
        failed_ = false;
    }
    av::PacketPtr copy = av::allocPacket();
    if (!copy || av_packet_ref(copy.get(), &packet) < 0) {
        failed_ = true;
        return;
    }
    packets_.push_back(std::move(copy));
    current_ = false;
}

const AVFrame* Reconstruction::picture()
{
    if (!decoder_ || failed_ || packets_.empty())
        return nullptr;
    while (!current_ && decoded_ < packets_.size()) {
        if (avcodec_send_packet(decoder_.get(), packets_[decoded_++].get()) < 0) {
            failed_ = true;
            return nullptr;
        }
        while (avcodec_receive_frame(decoder_.get(), received_.get()) >= 0) {
            av_frame_unref(picture_.get());
            av_frame_move_ref(picture_.get(), received_.get());
        }
        current_ = decoded_ == packets_.size();
    }
    // The frame kept must be the last packet's: if the decoder still holds that one back, no
    // picture is given rather than an older one.
    if (picture_->format != AV_PIX_FMT_YUV420P || picture_->pts == AV_NOPTS_VALUE
        || picture_->pts != packets_.back()->pts)
        return nullptr;
    return picture_.get();
}

} // namespace mcl
