/*
 * Wraps one audio encoder and the stream it writes into the output file. Decoded samples are
 * appended to queue() by callers, and encodeUntil cuts them into frames of the encoder's
 * frame_size, which encodeFrame fades, stamps with their sample position and hands to
 * encodeAndWrite. encoded_ counts the samples already sent; together with the queue length it
 * gives samplesAvailable. finish must come last: it sends a final short frame, discards the queued
 * surplus and flushes the encoder.
 */
#include "AudioStream.h"

#include "EncodeStep.h"
#include "ffmpeg/AvError.h"

#include <stdexcept>

namespace mcl {

namespace {

// The encoder's preferred sample format (the first it lists).
AVSampleFormat preferredFormat(const AVCodec* codec)
{
    // An encoder that lists no sample format cannot be given one, so the stream is refused
    // outright.
    if (!codec->sample_fmts)
        throw std::runtime_error(std::string(codec->name) + " encoder lists no sample format");
    return codec->sample_fmts[0];
}

} // namespace

AudioStream::AudioStream(OutputFile& output, const AudioPlan& plan, bool bitExact)
    : output_(output)
{
    const AVCodec* codec = nullptr;
    encoder_ = allocEncoder(plan.codec, &codec);
    what_ = std::string("encoding ") + codec->name + " audio";
    AVCodecContext* c = encoder_.get();
    c->sample_fmt = preferredFormat(codec);
    c->sample_rate = plan.sampleRate;
    av_channel_layout_default(&c->ch_layout, plan.channels);
    c->bit_rate = plan.bitRate;
    c->time_base = AVRational{1, plan.sampleRate};
    // Both flags must be set before avcodec_open2, which reads them only when the encoder opens.
    if (bitExact)
        c->flags |= AV_CODEC_FLAG_BITEXACT;
    if (output.needsGlobalHeaders())
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av::check(avcodec_open2(c, codec, nullptr), std::string("opening ") + codec->name + " encoder");
    stream_ = output.addStream(c);
    // The queue is made after the encoder opens because frame_size is only filled in then; it
    // serves as the queue's starting capacity.
    queue_.reset(av_audio_fifo_alloc(c->sample_fmt, c->ch_layout.nb_channels, c->frame_size));
    if (!queue_)
        throw std::runtime_error("allocating the sound queue: out of memory");
}

AudioFormat AudioStream::format() const
{
    return AudioFormat{encoder_->sample_rate, encoder_->ch_layout.nb_channels,
                       encoder_->sample_fmt};
}

int64_t AudioStream::samplesAvailable() const
{
    return encoded_ + av_audio_fifo_size(queue_.get());
}

void AudioStream::encodeFrame(int samples)
{
    AVFrame* f = frame_.get();
    f->nb_samples = samples;
    f->format = encoder_->sample_fmt;
    f->sample_rate = encoder_->sample_rate;
    av::check(av_channel_layout_copy(&f->ch_layout, &encoder_->ch_layout), "sound frame");
    av::check(av_frame_get_buffer(f, 0), "allocating a sound frame");
    // A short read would leave part of the frame buffer unfilled, so it is treated as a broken
    // call order rather than as silence.
    if (av_audio_fifo_read(queue_.get(), reinterpret_cast<void**>(f->extended_data), samples)
        != samples)
        throw std::logic_error("the sound queue ran short");
    // With time_base 1/sample_rate, encoded_ serves as both the fade position and the pts.
    applyFade(f, encoded_, fade_);
    f->pts = encoded_;
    encoded_ += samples;
    encodeAndWrite(encoder_.get(), f, output_, stream_, packet_.get(), what_);
    // Releasing the buffer lets the next call to av_frame_get_buffer allocate a fresh one of the
    // next frame's size.
    av_frame_unref(f);
}

void AudioStream::encodeUntil(int64_t end)
{
    const int frameSize = encoder_->frame_size;
    while (av_audio_fifo_size(queue_.get()) >= frameSize && encoded_ + frameSize <= end)
        encodeFrame(frameSize);
}

void AudioStream::finish(int64_t end)
{
    encodeUntil(end);
    // For example, frame_size 1152 and end 5000: encodeUntil sends four frames (4608), leaving
    // rest 392 for one short frame.
    const int64_t rest = end - encoded_;
    if (rest > 0)
        encodeFrame(static_cast<int>(rest));
    av_audio_fifo_reset(queue_.get());
    encodeAndWrite(encoder_.get(), nullptr, output_, stream_, packet_.get(), what_);
}

} // namespace mcl
