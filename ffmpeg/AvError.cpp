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

} // namespace av
