#include "VideoStream.h"

#include "EncodeStep.h"
#include "H264Options.h"
#include "MclImage.h"
#include "PictureCompare.h"
#include "PictureFormat.h"
#include "ffmpeg/AvError.h"

extern "C" {
#include <libavutil/intreadwrite.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace mcl {

namespace {

void setOption(AVCodecContext* c, const char* name, int64_t value)
{
    av::check(av_opt_set_int(c, name, value, AV_OPT_SEARCH_CHILDREN), name);
}

// Still photos: each frame's quantiser is chosen by a FrameQuantiser and given with the frame
// (the encoder still raises it where a frame would not fit the decoder buffer, and stuffs
// what the minimum rate forces beyond the coded bits); an I-frame may use most of the buffer
// (a third by default); MPEG-2 intra blocks get 10-bit DC coefficients and the intra VLC
// table, which code smooth areas and fine detail in fewer bits. The quantiser floor is the
// disc layout's. A Video CD's MPEG-1 at a constant rate is left to the encoder's own rate
// control.
void tuneForStills(AVCodecContext* c, const VideoPlan& plan)
{
    if (plan.codec != AV_CODEC_ID_MPEG2VIDEO)
        return;
    c->flags |= AV_CODEC_FLAG_QSCALE;
    setOption(c, "non_linear_quant", 1);
    c->qmin = plan.quantiserFloor;
    c->qmax = 28; // the coarsest non-linear code the encoder takes
    setOption(c, "lmin", int64_t(c->qmin) * FF_QP2LAMBDA);
    c->rc_max_available_vbv_use = 0.9f;
    c->intra_dc_precision = 2; // 8 + 2 bits
    setOption(c, "intra_vlc", 1);
}

void configure(AVCodecContext* c, const VideoPlan& plan, bool bitExact)
{
    setPictureFormat(c, plan);
    // I- and P-frames only: a group then holds exactly gop_size pictures (with B-frames and
    // closed groups FFmpeg shortens each group to a multiple of the B-frame pattern).
    c->max_b_frames = 0;
    // Closed groups start cleanly at every I-frame, as the authoring tools cut there.
    c->flags |= AV_CODEC_FLAG_CLOSED_GOP;
    c->bit_rate = plan.bitRate;
    c->rc_min_rate = plan.minRate;
    c->rc_max_rate = plan.maxRate;
    c->rc_buffer_size = plan.vbvBits;
    c->color_range = AVCOL_RANGE_MPEG;
    // Slice threads split each picture by rows; the stream stays a plain, valid MPEG stream.
    c->thread_count = 2;
    c->thread_type = FF_THREAD_SLICE;
    if (bitExact)
        c->flags |= AV_CODEC_FLAG_BITEXACT;
    // A scene cut would open a new group early, which closed groups do not allow.
    av::check(av_opt_set_int(c->priv_data, "sc_threshold", 1000000000, 0), "scene threshold");
    if (plan.scanOffset)
        av::check(av_opt_set_int(c->priv_data, "scan_offset", 1, 0), "scan offset");
    tuneForStills(c, plan);
}

constexpr int kMacroblock = 16;
constexpr int kUnrefined = 29; // coarser than any quantiser code

int macroblockRows(int height)
{
    return (height + kMacroblock - 1) / kMacroblock;
}

// How far each row of macroblocks of the decoded picture is from the image: the sum of
// absolute luma differences. A line's sum fits 32 bits (255 times the width), which lets the
// compiler sum eight or sixteen differences in one instruction.
void rowResidual(const AVFrame& image, const AVFrame& decoded, std::vector<double>& residual)
{
    residual.assign(size_t(macroblockRows(image.height)), 0.0);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* a = image.data[0] + ptrdiff_t(y) * image.linesize[0];
        const uint8_t* b = decoded.data[0] + ptrdiff_t(y) * decoded.linesize[0];
        uint32_t sum = 0;
        for (int x = 0; x < image.width; ++x)
            sum += uint32_t(std::abs(int(a[x]) - int(b[x])));
        residual[size_t(y / kMacroblock)] += double(sum);
    }
}

bool inBand(int row, const FrameQuantiser::Choice& band)
{
    return row >= band.bandFirst && row < band.bandFirst + band.bandRows;
}

} // namespace

VideoStream::VideoStream(OutputFile& output, const VideoPlan& plan, bool bitExact)
    : output_(output)
{
    const AVCodec* codec = nullptr;
    encoder_ = allocEncoder(plan.codec, &codec);
    what_ = std::string("encoding ") + codec->name + " video";
    keysOnRequest_ = plan.codec == AV_CODEC_ID_H264;
    if (keysOnRequest_)
        configureH264(encoder_.get(), plan, bitExact);
    else
        configure(encoder_.get(), plan, bitExact);
    if (output.needsGlobalHeaders())
        encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (plan.codec == AV_CODEC_ID_MPEG2VIDEO) {
        const int rows = macroblockRows(plan.height);
        quantiser_.emplace(QuantiserLimits{.framesPerSecond = av_q2d(plan.frameRate),
                                           .targetRate = plan.bitRate,
                                           .minimumRate = plan.minRate,
                                           .maximumRate = plan.maxRate,
                                           .bufferBits = plan.vbvBits,
                                           .gopLength = plan.gopLength,
                                           .floor = plan.quantiserFloor,
                                           .intraBufferUse = encoder_->rc_max_available_vbv_use,
                                           .heldIntraScale = plan.heldIntraScale,
                                           .macroblockRows = rows});
        reconstruction_.emplace(bitExact);
        rowCode_.assign(size_t(rows), kUnrefined);
        rowChanged_.assign(size_t(rows), 0);
    }
    av::check(avcodec_open2(encoder_.get(), codec, nullptr),
              std::string("opening ") + codec->name + " encoder");
    stream_ = output.addStream(encoder_.get());
}

void VideoStream::encode(const MclImage& image, int64_t index, bool groupStart)
{
    if (image.width != encoder_->width || image.height != encoder_->height)
        throw std::invalid_argument(
            "video frame " + std::to_string(index) + " is " + std::to_string(image.width) + " x "
            + std::to_string(image.height) + ", the video " + std::to_string(encoder_->width)
            + " x " + std::to_string(encoder_->height));
    av::check(av_frame_ref(frame_.get(), image.frame.get()), "referencing a video frame");
    frame_->pts = index;
    frame_->pict_type = groupStart && keysOnRequest_ ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    frame_->sample_aspect_ratio = encoder_->sample_aspect_ratio;
    if (!quantiser_) {
        encodeAndWrite(encoder_.get(), frame_.get(), output_, stream_, packet_.get(), what_);
        av_frame_unref(frame_.get());
        return;
    }
    chooseQuantiser(*image.frame, index, groupStart);
    // Without B-frames the encoder gives each frame's packet before it takes the next frame.
    encodeAndWrite(encoder_.get(), frame_.get(), output_, stream_, packet_.get(), what_,
                   [this](const AVPacket& packet) { noteCoded(packet); });
    av_frame_unref(frame_.get());
    av_frame_unref(previous_.get());
    av::check(av_frame_ref(previous_.get(), image.frame.get()), "keeping the previous frame");
}

// A held frame's band: once its group's I-frame is coded (the encoder keeps one frame before
// coding it, so the decoded picture is at most two frames old), the rows of the decoded
// picture tell how far each is from the photo, and the band is refined alone.
void VideoStream::chooseQuantiser(const AVFrame& image, int64_t index, bool groupStart)
{
    const bool held = samePicture(image, *previous_);
    const AVFrame* decoded = nullptr;
    residual_.clear();
    if (held && groupStart_ >= 0 && lastCoded_ >= groupStart_ && lastCoded_ >= index - 2
        && reconstruction_ && (decoded = reconstruction_->picture()))
        rowResidual(image, *decoded, residual_);
    FrameQuantiser::Choice choice = quantiser_->choose(held, groupStart, residual_);
    if (choice.intra)
        groupStart_ = index;
    if (choice.intra || !held)
        std::fill(rowCode_.begin(), rowCode_.end(), kUnrefined);
    // A held frame with nothing to refine is made of the decoded picture too: the encoder
    // finds every macroblock equal to its reference at once.
    const bool composed = !choice.intra && decoded && refineBand(image, *decoded, choice);
    if (choice.bandRows > 0 && !composed) {
        quantiser_->bandRefused(choice);
        choice.quantiser = 28;
        choice.bandRows = 0;
    }
    if (!composed)
        std::fill(rowChanged_.begin(), rowChanged_.end(), 0);
    if (choice.intra)
        frame_->pict_type = AV_PICTURE_TYPE_I;
    frame_->quality = choice.quantiser * FF_QP2LAMBDA;
}

// Gives the encoder the image inside the band (if any) and in the rows the frame before refined
// (which the decoded picture does not show yet: given the decoded picture there, the encoder would
// undo their refinement), the decoded picture elsewhere: there the encoder finds nothing to
// code, so the frame's bits go to the band.
bool VideoStream::refineBand(const AVFrame& image, const AVFrame& decoded,
                             const FrameQuantiser::Choice& band)
{
    if (decoded.width != image.width || decoded.height != image.height
        || decoded.format != image.format || image.format != AV_PIX_FMT_YUV420P
        || size_t(macroblockRows(image.height)) != rowCode_.size())
        return false;
    av::FramePtr frame = av::allocFrame();
    frame->format = image.format;
    frame->width = image.width;
    frame->height = image.height;
    if (av_frame_get_buffer(frame.get(), 0) < 0
        || av_frame_copy_props(frame.get(), frame_.get()) < 0)
        return false;
    std::vector<char> fromImage(rowCode_.size());
    for (size_t row = 0; row < rowCode_.size(); ++row) {
        fromImage[row] = inBand(int(row), band) || rowChanged_[row];
        rowChanged_[row] = fromImage[row] && band.quantiser < rowCode_[row];
        if (fromImage[row])
            rowCode_[row] = std::min(rowCode_[row], band.quantiser);
    }
    for (int plane = 0; plane < 3; ++plane) {
        const int height = plane == 0 ? image.height : (image.height + 1) / 2;
        const int width = plane == 0 ? image.width : (image.width + 1) / 2;
        const int rowHeight = plane == 0 ? kMacroblock : kMacroblock / 2;
        for (int y = 0; y < height; ++y) {
            const AVFrame& from = fromImage[size_t(y / rowHeight)] ? image : decoded;
            std::memcpy(frame->data[plane] + ptrdiff_t(y) * frame->linesize[plane],
                        from.data[plane] + ptrdiff_t(y) * from.linesize[plane], size_t(width));
        }
    }
    av_frame_unref(frame_.get());
    av_frame_move_ref(frame_.get(), frame.get());
    return true;
}

// The quantiser the encoder used comes with the packet; the stuffing is the run of zero bytes
// at its end (coded picture data ends in a non-zero byte).
void VideoStream::noteCoded(const AVPacket& packet)
{
    reconstruction_->add(packet);
    lastCoded_ = packet.pts;
    size_t quality = 0;
    const uint8_t* stats = av_packet_get_side_data(&packet, AV_PKT_DATA_QUALITY_STATS, &quality);
    const int used
        = stats && quality >= 4 ? int(std::lround(double(AV_RL32(stats)) / FF_QP2LAMBDA)) : 31;
    int size = packet.size;
    while (size > 0 && packet.data[size - 1] == 0)
        --size;
    quantiser_->coded(int64_t(size) * 8, used);
}

void VideoStream::flush()
{
    encodeAndWrite(encoder_.get(), nullptr, output_, stream_, packet_.get(), what_);
}

} // namespace mcl
