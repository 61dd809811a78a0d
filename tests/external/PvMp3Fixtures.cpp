/*
 * Builds audio fixture files: a 16-bit PCM WAV tone written byte by byte, MPEG audio encoded
 * through libavcodec from a per-sample function, and raw or pseudo-random byte files. Samples come
 * from a SampleAt callback indexed by absolute sample number, so the encoding loop can fill
 * fixed-size frames and pad past the end with silence. encodeMpeg opens the named encoder, refills
 * one frame buffer for every chunk, then sends a null frame so the last buffered packets reach the
 * file. A missing encoder returns false; other libavcodec failures go through av::check.
 */
#include "PvMp3Fixtures.h"

#include "ffmpeg/AvError.h"
#include "ffmpeg/AvPtr.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

namespace pvmp3_test {

namespace {

using SampleAt = std::function<double(int64_t index)>;

SampleAt toneSamples(const Tone& tone)
{
    // The tone is captured by value; sample i is amplitude × sin(2π f i / rate), so 441 Hz at
    // 44100 Hz repeats every 100 samples.
    return [tone](int64_t i) {
        return tone.amplitude
            * std::sin(2 * std::numbers::pi * tone.frequency * double(i) / tone.sampleRate);
    };
}

void putLittleEndian(std::string& out, uint32_t value, int bytes)
{
    // Least significant byte first, as RIFF requires: 16 in 4 bytes gives 10 00 00 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

} // namespace

void writeToneWav(const std::string& path, const Tone& tone)
{
    const auto frames = uint32_t(std::lround(tone.seconds * tone.sampleRate));
    // Two bytes per channel per frame, so stereo gives a block of 4.
    const uint32_t blockAlign = uint32_t(tone.channels) * 2;
    const uint32_t dataSize = frames * blockAlign;
    std::string bytes = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of fmt header and body, 8 of data
    // header, hence 36 plus the samples.
    putLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    putLittleEndian(bytes, 16, 4); // size of the fmt chunk
    putLittleEndian(bytes, 1, 2); // PCM
    putLittleEndian(bytes, uint32_t(tone.channels), 2);
    putLittleEndian(bytes, uint32_t(tone.sampleRate), 4);
    // Byte rate is rate × block size: 44100 Hz stereo gives 176400.
    putLittleEndian(bytes, uint32_t(tone.sampleRate) * blockAlign, 4);
    putLittleEndian(bytes, blockAlign, 2);
    putLittleEndian(bytes, 16, 2); // bits per sample
    bytes += "data";
    putLittleEndian(bytes, dataSize, 4);
    const SampleAt sample = toneSamples(tone);
    for (uint32_t i = 0; i < frames; ++i) {
        // Scaling by 32767 keeps an amplitude of 1 within int16; each channel gets the same value,
        // interleaved.
        const auto value = int16_t(std::lround(sample(i) * 32767));
        for (int c = 0; c < tone.channels; ++c)
            putLittleEndian(bytes, uint16_t(value), 2);
    }
    writeBytes(path, bytes);
}

namespace {

av::CodecContextPtr openEncoder(const AVCodec& codec, int sampleRate, int channels, bool vbr)
{
    av::CodecContextPtr context(avcodec_alloc_context3(&codec));
    context->sample_rate = sampleRate;
    av_channel_layout_default(&context->ch_layout, channels);
    // The codec's first listed sample format is taken; fillFrame throws if it is one it does not
    // write.
    context->sample_fmt = codec.sample_fmts ? codec.sample_fmts[0] : AV_SAMPLE_FMT_S16;
    if (vbr) {
        context->flags |= AV_CODEC_FLAG_QSCALE;
        // In quality mode global_quality counts in lambda units, so FF_QP2LAMBDA × 2 asks for
        // quality 2.
        context->global_quality = FF_QP2LAMBDA * 2;
    } else {
        context->bit_rate = 192000;
    }
    av::check(avcodec_open2(context.get(), &codec, nullptr), "opening the test encoder");
    return context;
}

void fillFrame(AVFrame& frame, int64_t first, int64_t total, const SampleAt& sampleAt)
{
    const auto format = AVSampleFormat(frame.format);
    const int channels = frame.ch_layout.nb_channels;
    for (int i = 0; i < frame.nb_samples; ++i) {
        // Samples at or past total are zeros, padding the last frame to the encoder's frame size.
        const double v = first + i < total ? sampleAt(first + i) : 0.0;
        for (int c = 0; c < channels; ++c) {
            if (format == AV_SAMPLE_FMT_S16)
                reinterpret_cast<int16_t*>(frame.data[0])[i * channels + c] = int16_t(v * 32767);
            else if (format == AV_SAMPLE_FMT_S16P)
                reinterpret_cast<int16_t*>(frame.data[c])[i] = int16_t(v * 32767);
            else if (format == AV_SAMPLE_FMT_S32P)
                reinterpret_cast<int32_t*>(frame.data[c])[i] = int32_t(v * 2147483647.0);
            else if (format == AV_SAMPLE_FMT_FLTP)
                reinterpret_cast<float*>(frame.data[c])[i] = float(v);
            else
                throw std::runtime_error("test encoder wants an unexpected sample format");
        }
    }
}

// Sends frame (null: flush) and appends every packet the encoder gives back to out.
void encodeFrame(AVCodecContext& context, const AVFrame* frame, std::ofstream& out)
{
    av::check(avcodec_send_frame(&context, frame), "test encoding");
    av::PacketPtr packet = av::allocPacket();
    for (;;) {
        const int received = avcodec_receive_packet(&context, packet.get());
        // EAGAIN means the encoder wants more input, AVERROR_EOF that the flush has drained;
        // either ends this round.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        av::check(received, "test encoding");
        out.write(reinterpret_cast<const char*>(packet->data), packet->size);
        // Unreferencing lets the same packet receive the next one.
        av_packet_unref(packet.get());
    }
}

bool encodeMpeg(const std::string& path, int sampleRate, int channels, int64_t total,
                const SampleAt& sampleAt, const char* encoder, bool vbr)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
    if (!codec)
        return false;
    av::CodecContextPtr context = openEncoder(*codec, sampleRate, channels, vbr);
    av::FramePtr frame = av::allocFrame();
    frame->format = context->sample_fmt;
    // Each frame holds the opened encoder's frame_size samples, the count fillFrame writes.
    frame->nb_samples = context->frame_size;
    frame->sample_rate = sampleRate;
    av::check(av_channel_layout_copy(&frame->ch_layout, &context->ch_layout), "test layout");
    av::check(av_frame_get_buffer(frame.get(), 0), "test frame");

    std::ofstream out(path, std::ios::binary);
    for (int64_t first = 0; first < total; first += frame->nb_samples) {
        // The encoder may still reference the previous buffer, so it is made writable before being
        // refilled.
        av::check(av_frame_make_writable(frame.get()), "test frame");
        fillFrame(*frame, first, total, sampleAt);
        // Timestamps count samples, one per sample of the sample rate.
        frame->pts = first;
        encodeFrame(*context, frame.get(), out);
    }
    // The null frame flushes the packets the encoder still holds.
    encodeFrame(*context, nullptr, out);
    return true;
}

} // namespace

bool writeToneMpeg(const std::string& path, const Tone& tone, const char* encoder,
                   bool variableRate)
{
    const auto total = int64_t(std::lround(tone.seconds * tone.sampleRate));
    return encodeMpeg(path, tone.sampleRate, tone.channels, total, toneSamples(tone), encoder,
                      variableRate);
}

bool writeQuietThenNoisyMpeg(const std::string& path, double silentSeconds, double seconds)
{
    constexpr int rate = 44100;
    const auto silent = int64_t(silentSeconds * rate);
    // Seed 7 gives the same file on every run; each noisy sample advances the shared generator, so
    // values depend on call order.
    auto noise = std::make_shared<std::mt19937>(7);
    const SampleAt sampleAt = [silent, noise](int64_t i) {
        return i < silent ? 0.0 : std::uniform_real_distribution<double>(-1.0, 1.0)(*noise);
    };
    return encodeMpeg(path, rate, 2, int64_t(seconds * rate), sampleAt, "libmp3lame", true);
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The stream state is checked once, after the write, covering the open too.
    if (!out)
        throw std::runtime_error(path + ": cannot write");
}

std::string garbageBytes(size_t size)
{
    // A fixed seed makes the garbage identical across runs.
    std::mt19937 random(12345);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = char(random() & 0xFF);
    return bytes;
}

} // namespace pvmp3_test
