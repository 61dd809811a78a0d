/*
 * Decodes one music file, resamples it to the encoder's format and appends to a FIFO only the
 * samples inside the requested start and length. readInto drives step, which either pulls a
 * decoded frame or feeds one packet. Frames go through convert, which resamples them, and then
 * keep, which trims them against skipLeft_ and keepLeft_. done_ ends all reading: it is set at end
 * of file, when the stretch is used up, on a failed conversion, or after too many errors in a row.
 * Warnings go to the caller's list, which the reader holds by reference.
 */
#include "AudioReader.h"

#include "ffmpeg/AvError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace mcl {

namespace {

// A stretch of damaged packets this long means the rest of the file is not sound either.
constexpr int kMaxErrorsInARow = 200;

// The shared reason text handed to OpenInput and to every plainReason call.
constexpr const char* kNotSound = "not a sound file";

std::runtime_error unreadable(const std::string& path, const std::string& why)
{
    return std::runtime_error(path + ": " + why + "; no sound taken from it");
}

// The music file by the program's one opening rule, as the player opens it: WAV and MPEG
// audio only, a regular file read through its own descriptor.
av::MediaInput openMusic(const std::string& path)
{
    // Opening errors are rethrown with the same closing words that unreadable adds.
    try {
        return av::OpenInput(path, {"wav,mp3", AVMEDIA_TYPE_AUDIO, kNotSound});
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(e.what()) + "; no sound taken from it");
    }
}

int64_t toSamples(double seconds, int rate)
{
    // Rounds to the nearest sample: 1.5 s at 44100 Hz gives 66150.
    return std::llround(seconds * rate);
}

} // namespace

// streamIndex_ reads input_, so input_ must be declared, and thus initialised, before it.
AudioReader::AudioReader(const std::string& path, const AudioFormat& target, double startSeconds,
                         double lengthSeconds, std::vector<std::string>& warnings)
    : path_(path)
    , target_(target)
    , warnings_(warnings)
    , input_(openMusic(path))
    , streamIndex_(input_.stream()->index)
{
    const AVCodec* codec = avcodec_find_decoder(input_.stream()->codecpar->codec_id);
    if (!codec)
        throw unreadable(path, "unsupported variant (no decoder for its sound)");
    decoder_.reset(avcodec_alloc_context3(codec));
    if (!decoder_)
        throw std::runtime_error(path + ": allocating a decoder: out of memory");
    av::check(avcodec_parameters_to_context(decoder_.get(), input_.stream()->codecpar),
              path + ": decoder parameters");
    const int result = avcodec_open2(decoder_.get(), codec, nullptr);
    if (result < 0)
        throw unreadable(path, av::plainReason(result, av::ReadStage::Decoding, kNotSound));
    // The resampler is left unconfigured here. swr_convert_frame sets it up from the first frames
    // it is given.
    resampler_.reset(swr_alloc());
    if (!resampler_)
        throw std::runtime_error(path + ": allocating a resampler: out of memory");
    // The skip and keep counts are in target-rate samples, because keep trims the resampled
    // output: a start of 2 s at 48000 Hz skips 96000.
    skipLeft_ = toSamples(startSeconds, target.sampleRate);
    // A negative length means up to the end of the file. A length of zero leaves the reader
    // finished at once, so readInto returns 0.
    keepLeft_ = lengthSeconds < 0 ? std::numeric_limits<int64_t>::max()
                                  : toSamples(lengthSeconds, target.sampleRate);
    done_ = keepLeft_ == 0;
}

double AudioReader::secondsGiven() const
{
    // For example, 96000 samples given at 48000 Hz is 2.0 s.
    return static_cast<double>(given_) / target_.sampleRate;
}

int AudioReader::readInto(AVAudioFifo* queue)
{
    const int64_t before = given_;
    // Loops until at least one sample has been queued or reading is done, so a result of 0 means
    // the file is finished.
    while (given_ == before && !done_)
        step(queue);
    return static_cast<int>(given_ - before);
}

// Takes one decoded frame if the decoder has one, otherwise feeds it one more packet.
void AudioReader::step(AVAudioFifo* queue)
{
    // Output is taken from the decoder first, and a packet is fed only after it answers EAGAIN.
    const int result = avcodec_receive_frame(decoder_.get(), decoded_.get());
    if (result == 0) {
        // A good frame resets the error run, so only consecutive failures end the file.
        errorsInARow_ = 0;
        convert(decoded_.get(), queue);
        av_frame_unref(decoded_.get());
    } else if (result == AVERROR_EOF) {
        convert(nullptr, queue); // the resampler's last samples
        done_ = true;
    } else if (result == AVERROR(EAGAIN)) {
        readPacket();
    } else {
        warnDamaged(result);
    }
}

void AudioReader::readPacket()
{
    if (inputEnded_)
        return; // the decoder is draining; it answers EOF when it is empty
    const int result = input_.readPacket(packet_.get());
    // A read error other than end of file is reported with how far the reader got. Either way the
    // input is treated as ended, and the null packet starts draining.
    if (result < 0) {
        if (result != AVERROR_EOF)
            warnings_.push_back(path_ + ": read error after " + std::to_string(secondsGiven())
                                + " s: "
                                + av::plainReason(result, av::ReadStage::Decoding, kNotSound)
                                + "; the rest is left out");
        inputEnded_ = true;
        avcodec_send_packet(decoder_.get(), nullptr); // starts draining; cannot fail here
        return;
    }
    // Packets from other streams are dropped.
    if (packet_->stream_index == streamIndex_) {
        const int sent = avcodec_send_packet(decoder_.get(), packet_.get());
        if (sent < 0 && sent != AVERROR(EAGAIN))
            warnDamaged(sent);
    }
    // Frees the packet's data so that packet_ can be reused for the next read.
    av_packet_unref(packet_.get());
}

void AudioReader::warnDamaged(int code)
{
    // Warns once per file but counts every error toward kMaxErrorsInARow.
    if (!warnedDamage_)
        warnings_.push_back(path_ + ": damaged sound data skipped ("
                            + av::plainReason(code, av::ReadStage::Decoding, kNotSound) + ")");
    warnedDamage_ = true;
    if (++errorsInARow_ >= kMaxErrorsInARow)
        done_ = true;
}

void AudioReader::convert(AVFrame* decoded, AVAudioFifo* queue)
{
    // An uninitialised resampler at end of file means no frame was ever converted.
    if (!decoded && !swr_is_initialized(resampler_.get()))
        return; // nothing was decoded, so nothing is left to drain
    AVFrame* out = converted_.get();
    // These output fields are set again on every call, because the av_frame_unref at the end
    // clears them.
    out->format = target_.sampleFormat;
    out->sample_rate = target_.sampleRate;
    av_channel_layout_default(&out->ch_layout, target_.channels);
    // A frame with unspecified channel order gets the default layout for its channel count, so
    // that the resampler can map its channels.
    if (decoded && decoded->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&decoded->ch_layout, decoded->ch_layout.nb_channels);
    int result = swr_convert_frame(resampler_.get(), out, decoded);
    if (result == AVERROR_INPUT_CHANGED) {
        // The file changed its rate or channels midway: start the resampler again for it.
        swr_close(resampler_.get());
        // Clears the output before trying again.
        av_frame_unref(out);
        out->format = target_.sampleFormat;
        out->sample_rate = target_.sampleRate;
        av_channel_layout_default(&out->ch_layout, target_.channels);
        result = swr_convert_frame(resampler_.get(), out, decoded);
    }
    // A conversion that still fails ends the file.
    if (result < 0) {
        warnDamaged(result);
        done_ = true;
    } else {
        keep(out, queue);
    }
    av_frame_unref(out);
}

// Appends the part of a converted frame that lies inside the item's stretch.
void AudioReader::keep(const AVFrame* converted, AVAudioFifo* queue)
{
    const int64_t count = converted->nb_samples;
    // For example, skipLeft_ 1000 and a frame of 1152 samples give a drop of 1000 and a take of up
    // to 152.
    const int64_t drop = std::min(skipLeft_, count);
    skipLeft_ -= drop;
    const int64_t take = std::min(count - drop, keepLeft_);
    if (take <= 0)
        return;
    const int bytes = av_get_bytes_per_sample(target_.sampleFormat);
    const bool planar = av_sample_fmt_is_planar(target_.sampleFormat);
    void* planes[8] = {};
    const int planeCount = planar ? target_.channels : 1;
    // A planar plane holds one channel, so the byte offset is drop times the sample size. An
    // interleaved frame holds every channel in one plane: dropping 100 stereo 16-bit samples skips
    // 400 bytes.
    const int64_t offset = drop * bytes * (planar ? 1 : target_.channels);
    for (int p = 0; p < planeCount; ++p)
        planes[p] = converted->extended_data[p] + offset;
    // A short write into the FIFO is treated as running out of memory.
    if (av_audio_fifo_write(queue, planes, static_cast<int>(take)) < take)
        throw std::runtime_error("queueing sound: out of memory");
    keepLeft_ -= take;
    given_ += take;
    // A negative length sets keepLeft_ to the int64_t maximum, which in practice never counts down
    // to 0, so such a file ends only at end of input.
    if (keepLeft_ == 0)
        done_ = true;
}

} // namespace mcl
