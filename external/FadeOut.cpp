/*
 * Computes the raised-cosine fade gain and multiplies a frame's samples by it, choosing the
 * element type from the frame's sample format.
 */
#include "FadeOut.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace mcl {

double FadeSpan::gainAt(int64_t position) const
{
    if (position < begin || position >= end)
        return 1.0;
    // Adding 1 makes the last sample of the span reach 0. For example, with begin 0 and end 4,
    // positions 0 to 3 give done values 0.25, 0.5, 0.75 and 1, so the gains are about 0.854, 0.5,
    // 0.146 and 0.
    const double done = double(position - begin + 1) / double(end - begin);
    return 0.5 * (1.0 + std::cos(M_PI * done));
}

namespace {

template <typename Sample>
void scale(Sample* samples, int count, int stride, int64_t first, const FadeSpan& fade)
{
    for (int i = 0; i < count; ++i) {
        const double gain = fade.gainAt(first + i);
        for (int c = 0; c < stride; ++c) {
            Sample& s = samples[i * stride + c];
            // Integer samples are rounded to the nearest value rather than truncated toward zero;
            // float samples are scaled directly.
            if constexpr (std::is_floating_point_v<Sample>)
                s = static_cast<Sample>(s * gain);
            else
                s = static_cast<Sample>(std::lround(s * gain));
        }
    }
}

template <typename Sample>
void scaleFrame(AVFrame* frame, int64_t first, const FadeSpan& fade, bool planar)
{
    const int channels = frame->ch_layout.nb_channels;
    // A planar frame has one plane per channel, each read one sample at a time; a packed frame has
    // a single plane with the channels interleaved, so the stride is the channel count.
    const int planes = planar ? channels : 1;
    const int stride = planar ? 1 : channels;
    for (int p = 0; p < planes; ++p)
        scale(reinterpret_cast<Sample*>(frame->extended_data[p]), frame->nb_samples, stride, first,
              fade);
}

} // namespace

void applyFade(AVFrame* frame, int64_t first, const FadeSpan& fade)
{
    // Frames that lie wholly outside the span, and empty spans, are returned unchanged.
    if (fade.empty() || first >= fade.end || first + frame->nb_samples <= fade.begin)
        return;
    const auto format = static_cast<AVSampleFormat>(frame->format);
    const bool planar = av_sample_fmt_is_planar(format);
    // The planar and packed forms of a format map to the same packed type, so one case covers
    // both.
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_S16:
        return scaleFrame<int16_t>(frame, first, fade, planar);
    case AV_SAMPLE_FMT_S32:
        return scaleFrame<int32_t>(frame, first, fade, planar);
    case AV_SAMPLE_FMT_FLT:
        return scaleFrame<float>(frame, first, fade, planar);
    case AV_SAMPLE_FMT_DBL:
        return scaleFrame<double>(frame, first, fade, planar);
    default:
        throw std::logic_error(std::string("fading sound: sample format ")
                               + av_get_sample_fmt_name(format) + " is not handled");
    }
}

} // namespace mcl
