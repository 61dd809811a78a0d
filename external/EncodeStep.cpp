/*
 * Puts the encoder send/receive loop and encoder lookup in one place for the audio and video
 * streams.
 */
#include "EncodeStep.h"

#include "ffmpeg/AvError.h"

#include <stdexcept>

namespace mcl {

void encodeAndWrite(AVCodecContext* encoder, const AVFrame* frame, OutputFile& output,
                    const AVStream* stream, AVPacket* packet, const std::string& what,
                    const std::function<void(const AVPacket&)>& seen)
{
    av::check(avcodec_send_frame(encoder, frame), what);
    for (;;) {
        const int result = avcodec_receive_packet(encoder, packet);
        // EAGAIN means the encoder needs more input before it can give a packet; EOF means a flush
        // has drained it. Either way, nothing is left to write now.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return;
        av::check(result, what);
        if (seen)
            seen(*packet);
        // packet is reused for every packet, and writePacket is given the encoder's time base
        // along with it.
        output.writePacket(packet, stream, encoder->time_base);
    }
}

av::CodecContextPtr allocEncoder(AVCodecID codec, const AVCodec** found)
{
    *found = avcodec_find_encoder(codec);
    // found is set before this check, so on failure the caller's pointer holds null.
    if (!*found)
        throw std::runtime_error(std::string("the ") + avcodec_get_name(codec)
                                 + " encoder is missing from this FFmpeg");
    av::CodecContextPtr context(avcodec_alloc_context3(*found));
    if (!context)
        throw std::runtime_error(std::string("allocating the ") + avcodec_get_name(codec)
                                 + " encoder: out of memory");
    return context;
}

} // namespace mcl
