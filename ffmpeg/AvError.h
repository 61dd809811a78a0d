#pragma once

#include <stdexcept>
#include <string>

namespace av {

// The text FFmpeg gives for an AVERROR code.
std::string errorText(int code);

// Throws std::runtime_error("<context>: <FFmpeg's text>") when code is negative; returns
// code otherwise. Callers of send/receive loops test AVERROR(EAGAIN) and AVERROR_EOF first.
int check(int code, const std::string& context);

// What a failure to read a user's file means to that user, with FFmpeg's own text after it:
// "damaged (Invalid data found when processing input)". FFmpeg's texts name the library's
// view of the failure ("Generic error in an external library", "Not yet implemented in
// FFmpeg, patches welcome", "Stream not found"); the plain reason is one of "damaged",
// "unsupported variant", "out of memory" or notOfKind ("not a sound file", "not a photo").
// While opening (recognising) a file, invalid data or an invalid argument (FFmpeg's answer
// to a format the caller does not accept) mean the file is not of its kind; once it is
// recognised, they mean the file is damaged.
enum class ReadStage { Opening, Decoding };
std::string plainReason(int code, ReadStage stage, const std::string& notOfKind);

// Throws std::runtime_error("<path>: <plainReason>") when code is negative; returns code
// otherwise.
int checkFile(int code, const std::string& path, ReadStage stage, const std::string& notOfKind);

} // namespace av
