/*
 * Silences FFmpeg's own logging by setting its global level to quiet.
 */
#include "QuietLog.h"

extern "C" {
#include <libavutil/log.h>
}

namespace av {

void KeepQuiet()
{
    av_log_set_level(AV_LOG_QUIET);
}

} // namespace av
