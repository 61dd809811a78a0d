/*
 * Copies a VideoPlan's picture settings onto an encoder context. The time base is one frame, the
 * inverse of the frame rate: 25/1 gives 1/25.
 */
#include "PictureFormat.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace mcl {

void setPictureFormat(AVCodecContext* c, const VideoPlan& plan)
{
    c->width = plan.width;
    c->height = plan.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = av_inv_q(plan.frameRate);
    c->framerate = plan.frameRate;
    c->sample_aspect_ratio = plan.sampleAspect;
    c->gop_size = plan.gopLength;
}

} // namespace mcl
