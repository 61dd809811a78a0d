/*
 * Generates sine-tone audio files for tests with FFmpeg. WriteTone picks an encoder and sets up a
 * mono output of the chosen container. It fills frames with fillSine and sends each one to the
 * encoder. drain then moves every packet the encoder has ready into the muxer. After the last
 * frame the encoder is flushed and drained once more before the trailer is written; OutputDeleter
 * closes the file and frees the context even when a step throws.
 */
#pragma once

// Writes a sine tone of a given length as a WAV (16-bit PCM) or MP3 file through FFmpeg's
// encoders and muxers: the music fixtures of the tests.

#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace testing_helpers {

namespace tone_detail {

// Closes the opened output file before freeing the context, which does not close it itself.
struct OutputDeleter {
    void operator()(AVFormatContext* f) const
    {
        if (f->pb)
            avio_closep(&f->pb);
        avformat_free_context(f);
    }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputDeleter>;

// A 440 Hz sine at 0.3 of full scale. Counting from firstSample keeps the phase continuous across
// frames; the S16 peak, for example, is 0.3 * 32767, about 9830.
inline void fillSine(AVFrame* frame, int64_t firstSample, int rate)
{
    for (int i = 0; i < frame->nb_samples; ++i) {
        const double v = 0.3 * std::sin(2 * M_PI * 440.0 * double(firstSample + i) / rate);
        switch (AVSampleFormat(frame->format)) {
        case AV_SAMPLE_FMT_S16:
        case AV_SAMPLE_FMT_S16P:
            // In mono, data[0] holds every sample for packed and planar formats alike.
            reinterpret_cast<int16_t*>(frame->data[0])[i] = int16_t(v * 32767);
            break;
        case AV_SAMPLE_FMT_S32:
        case AV_SAMPLE_FMT_S32P:
            reinterpret_cast<int32_t*>(frame->data[0])[i] = int32_t(v * 2147483647.0);
            break;
        case AV_SAMPLE_FMT_FLT:
        case AV_SAMPLE_FMT_FLTP:
            reinterpret_cast<float*>(frame->data[0])[i] = float(v);
            break;
        // Only the 16-bit, 32-bit and float formats are filled; any other encoder format stops the
        // tone.
        default:
            throw std::runtime_error("tone: unexpected sample format");
        }
    }
}

// Writes every packet the encoder has ready. EAGAIN means it needs more input and EOF means a
// flush is complete; any other error throws.
inline void drain(AVCodecContext* codec, AVFormatContext* out, AVStream* stream)
{
    av::PacketPtr packet = av::allocPacket();
    for (;;) {
        const int rc = avcodec_receive_packet(codec, packet.get());
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return;
        av::check(rc, "tone: encoding");
        // Packets carry codec time (1/rate), while the muxer may have changed the stream's time
        // base while writing the header.
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        av::check(av_interleaved_write_frame(out, packet.get()),
                  "tone: writing"); // takes the packet's data
    }
}

} // namespace tone_detail

// mp3: true for an MP3 file (44.1 kHz), false for a WAV file (8 kHz); mono either way.
inline void WriteTone(const std::string& path, double seconds, bool mp3)
{
    using namespace tone_detail;
    // The WAV file uses 16-bit little-endian PCM.
    const AVCodec* codec = avcodec_find_encoder(mp3 ? AV_CODEC_ID_MP3 : AV_CODEC_ID_PCM_S16LE);
    if (!codec)
        throw std::runtime_error("tone: no encoder");
    AVFormatContext* raw = nullptr;
    av::check(avformat_alloc_output_context2(&raw, nullptr, mp3 ? "mp3" : "wav", path.c_str()),
              "tone");
    OutputPtr out(raw);
    AVStream* stream = avformat_new_stream(out.get(), nullptr);
    av::CodecContextPtr ctx(avcodec_alloc_context3(codec));
    const int rate = mp3 ? 44100 : 8000;
    ctx->sample_rate = rate;
    // The encoder's first supported sample format, which fillSine must be able to fill.
    ctx->sample_fmt = codec->sample_fmts[0];
    // Bit rate is left unset for PCM.
    ctx->bit_rate = mp3 ? 64000 : 0;
    ctx->time_base = AVRational{1, rate};
    av_channel_layout_default(&ctx->ch_layout, 1);
    av::check(avcodec_open2(ctx.get(), codec, nullptr), "tone: opening encoder");
    av::check(avcodec_parameters_from_context(stream->codecpar, ctx.get()), "tone");
    // Set before the header is written, which may still change it.
    stream->time_base = ctx->time_base;
    av::check(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), path);
    av::check(avformat_write_header(out.get(), nullptr), path);

    // Truncated to whole samples: 2.5 s of WAV gives 20000.
    const int64_t total = int64_t(seconds * rate);
    // Encoders that fix a frame size get exactly that many samples; otherwise frames of 1024.
    const int chunk = ctx->frame_size > 0 ? ctx->frame_size : 1024;
    av::FramePtr frame = av::allocFrame();
    for (int64_t done = 0; done < total; done += chunk) {
        // Releases the previous buffer, which the encoder may still hold, so that a new one is
        // allocated.
        av_frame_unref(frame.get());
        frame->nb_samples = int(std::min<int64_t>(chunk, total - done));
        // A fixed-size encoder takes only full frames, so the file can run slightly longer than
        // seconds.
        if (ctx->frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
            frame->nb_samples = chunk; // the last frame padded with tone
        frame->format = ctx->sample_fmt;
        frame->sample_rate = rate;
        av::check(av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout), "tone");
        av::check(av_frame_get_buffer(frame.get(), 0), "tone");
        fillSine(frame.get(), done, rate);
        // Timestamps count samples, matching the time base 1/rate.
        frame->pts = done;
        av::check(avcodec_send_frame(ctx.get(), frame.get()), "tone: encoding");
        drain(ctx.get(), out.get(), stream);
    }
    // A null frame flushes the encoder, and the drain after it writes the remaining packets before
    // the trailer.
    av::check(avcodec_send_frame(ctx.get(), nullptr), "tone: flushing");
    drain(ctx.get(), out.get(), stream);
    av::check(av_write_trailer(out.get()), path);
}

} // namespace testing_helpers
