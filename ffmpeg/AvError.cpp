/*
 * Turns negative FFmpeg codes into exceptions. check puts FFmpeg's text after a caller's context.
 * checkFile puts plainReason's user-facing reason, which depends on whether the file is still
 * being recognised, after the path.
 */
#include "AvError.h"

extern "C" {
#include <libavutil/error.h>
}

namespace av {

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int check(int code, const std::string& context)
{
    if (code < 0)
        throw std::runtime_error(context + ": " + errorText(code));
    return code;
}

std::string plainReason(int code, ReadStage stage, const std::string& notOfKind)
{
    const std::string ffmpeg = " (" + errorText(code) + ")";
    switch (code) {
    case AVERROR_INVALIDDATA:
    case AVERROR(EINVAL): // also: the content is of a format the caller does not read
        // E.g. invalid data while opening gives "<notOfKind> (<text>)", and while decoding gives
        // "damaged (<text>)".
        return (stage == ReadStage::Opening ? notOfKind : "damaged") + ffmpeg;
    case AVERROR_STREAM_NOT_FOUND:
    case AVERROR_DEMUXER_NOT_FOUND:
        return notOfKind + ffmpeg;
    case AVERROR_EXTERNAL:
    case AVERROR_EOF:
    case AVERROR_BUG:
    case AVERROR_BUG2:
    case AVERROR(ERANGE):
        return "damaged" + ffmpeg;
    case AVERROR_PATCHWELCOME:
    case AVERROR_DECODER_NOT_FOUND:
    case AVERROR(ENOSYS):
        return "unsupported variant" + ffmpeg;
    case AVERROR(ENOMEM):
        // Unlike the other mapped cases, no FFmpeg text is added here.
        return "out of memory";
    case -1: // AVERROR(EPERM): what older decoders return for any failure, not a permission
        return "damaged";
    default:
        // Codes with no mapping get FFmpeg's text alone.
        return errorText(code);
    }
}

int checkFile(int code, const std::string& path, ReadStage stage, const std::string& notOfKind)
{
    if (code < 0)
        throw std::runtime_error(path + ": " + plainReason(code, stage, notOfKind));
    return code;
}

} // namespace av
