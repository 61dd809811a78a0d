/*
 * Decodes one sound stream of a file into interleaved 16-bit stereo at kOutputRate. decode pulls
 * frames from the FFmpeg decoder and calls feedDecoder whenever the decoder asks for more input.
 * feedDecoder reads packets, passes over other streams and damaged packets, and sends the
 * end-of-stream marker once the file runs out. convert runs each frame through a resampler, which
 * it builds on first use and rebuilds whenever the frame's rate, sample format or channel count
 * changes. The packet and the frame are reused, and each is unreffed after use.
 */
#include "AudioDecoder.h"

#include "OutputFormat.h"

#include "ffmpeg/AvError.h"

#include <stdexcept>

namespace pvmp3 {

namespace {

// Copies the stream's parameters into the context before opening it; a codec with no decoder
// throws with the path.
av::CodecContextPtr openDecoder(const AVStream& stream, const std::string& path)
{
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec)
        throw std::runtime_error(path + ": no decoder for its sound");
    av::CodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context)
        throw std::runtime_error(path + ": out of memory");
    av::check(avcodec_parameters_to_context(context.get(), stream.codecpar), path);
    av::check(avcodec_open2(context.get(), codec, nullptr), path + ": opening the decoder");
    return context;
}

// The frame's channel layout, or the usual one for its channel count when the file leaves
// the order of the channels open (as many WAV files do).
struct InputLayout {
    // An unspecified order carries only a channel count, so the default layout for that count
    // gives the resampler a channel map to mix into stereo.
    explicit InputLayout(const AVChannelLayout& source)
    {
        if (source.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&layout, source.nb_channels);
        else
            av::check(av_channel_layout_copy(&layout, &source), "copying a channel layout");
    }
    // The layout is owned here; copying is deleted so that uninit runs exactly once.
    ~InputLayout() { av_channel_layout_uninit(&layout); }
    InputLayout(const InputLayout&) = delete;
    InputLayout& operator=(const InputLayout&) = delete;

    AVChannelLayout layout{};
};

av::SwrPtr makeResampler(const AVFrame& frame)
{
    InputLayout input(frame.ch_layout);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* raw = nullptr;
    // The input side takes the frame's own format and rate, so any input reaches the fixed S16
    // stereo output.
    av::check(swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_S16, kOutputRate, &input.layout,
                                  static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0,
                                  nullptr),
              "setting up the resampler");
    av::SwrPtr resampler(raw);
    av::check(swr_init(resampler.get()), "starting the resampler");
    return resampler;
}

} // namespace

AudioDecoder::AudioDecoder(const std::string& path)
    : path_(path)
    , input_(openInputFile(path))
    , codec_(openDecoder(*input_.stream(), path))
{
    if (!packet_ || !frame_)
        throw std::runtime_error(path + ": out of memory");
}

bool AudioDecoder::decode(std::vector<int16_t>& samples)
{
    samples.clear();
    // Loops until a frame yields samples, because a converted frame can come out empty while the
    // resampler buffers. INVALIDDATA from the decoder is passed over and the next frame is tried.
    while (samples.empty()) {
        const int received = avcodec_receive_frame(codec_.get(), frame_.get());
        if (received == 0) {
            convert(*frame_, samples);
            av_frame_unref(frame_.get());
        } else if (received == AVERROR_EOF) {
            return false;
        } else if (received == AVERROR(EAGAIN)) {
            // EAGAIN means the decoder needs input; if the end marker was already sent, nothing is
            // left to give, so decoding ends.
            if (!feedDecoder())
                return false;
        } else if (received != AVERROR_INVALIDDATA) {
            av::check(received, path_ + ": decoding");
        }
    }
    return true;
}

// Sends the next packet of the stream to the decoder, or the end-of-stream marker once the file
// is exhausted. False when there is nothing left to send.
bool AudioDecoder::feedDecoder()
{
    if (flushed_)
        return false;
    for (;;) {
        // Any read failure counts as the end of the file.
        if (input_.readPacket(packet_.get()) < 0) {
            flushed_ = true;
            // The remaining frames then come out of receive, followed by AVERROR_EOF.
            avcodec_send_packet(codec_.get(), nullptr); // enter draining mode
            return true;
        }
        const bool ours = packet_->stream_index == input_.stream()->index;
        // Takes a reference to the packet's data; the packet is ours to unref.
        const int sent = ours ? avcodec_send_packet(codec_.get(), packet_.get()) : 0;
        av_packet_unref(packet_.get());
        if (ours && sent != AVERROR_INVALIDDATA) {
            av::check(sent, path_ + ": decoding");
            return true;
        }
    }
}

void AudioDecoder::convert(const AVFrame& frame, std::vector<int16_t>& samples)
{
    const int channels = frame.ch_layout.nb_channels;
    if (!resampler_ || frame.sample_rate != resamplerRate_ || frame.format != resamplerFormat_
        || channels != resamplerChannels_) {
        resampler_ = makeResampler(frame);
        resamplerRate_ = frame.sample_rate;
        resamplerFormat_ = frame.format;
        resamplerChannels_ = channels;
    }
    // The bound counts samples per channel, including those the resampler is still holding, so the
    // buffer is sized as that count times kOutputChannels.
    const int capacity = swr_get_out_samples(resampler_.get(), frame.nb_samples);
    av::check(capacity, path_ + ": resampling");
    samples.resize(static_cast<size_t>(capacity) * kOutputChannels);
    uint8_t* out = reinterpret_cast<uint8_t*>(samples.data());
    const int written
        = swr_convert(resampler_.get(), &out, capacity,
                      const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    av::check(written, path_ + ": resampling");
    // Shrinks the buffer to what was actually written, which may be nothing.
    samples.resize(static_cast<size_t>(written) * kOutputChannels);
}

} // namespace pvmp3
