#pragma once

#include <stdexcept>
#include <string>

namespace av {

// The text FFmpeg gives for an AVERROR code.
std::string errorText(int code);

// Throws std::runtime_error("<context>: <FFmpeg's text>") when code is negative; returns
// code otherwise. Callers of send/receive loops test AVERROR(EAGAIN) and AVERROR_EOF first.
int check(int code, const std::string& context);

} // namespace av
