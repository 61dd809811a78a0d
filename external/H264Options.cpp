#include "H264Options.h"

#include "PictureFormat.h"
#include "ffmpeg/AvError.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace mcl {

// Measured on 500 frames of 1080p slideshow (bench/mp4_bench.sh's photos) at CRF 20: veryfast
// 39 s, faster 59 s, fast 64 s, medium 80 s, and the encoder's memory grows from 290 to 500 MB
// the same way. A slideshow is mostly held pictures, where the slower presets' finer motion
// search buys little; veryfast keeps a 1080p conversion near real time on two cores.
const char* const kH264Preset = "veryfast";

void configureH264(AVCodecContext* c, const VideoPlan& plan, bool bitExact)
{
    setPictureFormat(c, plan);
    c->profile = FF_PROFILE_H264_HIGH;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_range = AVCOL_RANGE_MPEG;
    // Two threads, one a core: x264's own choice on two cores is three frame threads, which
    // took 15 % longer and 25 MB more at 1080p (three 24-megapixel photos: 4.3-4.9 s and
    // 371 MB against 5.4-5.8 s and 395 MB). A fixed count also keeps the bytes the same for
    // the same inputs: x264 splits its work by the thread count.
    c->thread_count = 2;
    if (bitExact)
        c->flags |= AV_CODEC_FLAG_BITEXACT;
    void* x264 = c->priv_data;
    av::check(av_opt_set(x264, "preset", kH264Preset, 0), "x264 preset");
    av::check(av_opt_set(x264, "profile", "high", 0), "x264 profile");
    av::check(av_opt_set_double(x264, "crf", plan.quality, 0), "x264 quality");
    // A photo's first frame, asked for as an I-frame, becomes an IDR frame: a player seeking
    // there needs nothing before it.
    av::check(av_opt_set_int(x264, "forced-idr", 1, 0), "x264 forced IDR frames");
}

} // namespace mcl
