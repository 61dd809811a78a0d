#pragma once

#include "AvPtr.h"
#include "RegularFile.h"

#include <memory>
#include <string>

namespace av {

class FileReader;

// What a caller of OpenInput accepts.
struct InputRules {
    const char* formats; // FFmpeg's demuxers that may read the file, e.g. "wav,mp3"
    AVMediaType type; // the kind of stream the caller reads
    const char* notOfKind; // the plain reason for a file of another kind: "not a sound file"
};

// A media file opened by OpenInput: FFmpeg's demuxer over the file's own descriptor, and the
// stream the caller reads.
class MediaInput {
public:
    MediaInput(MediaInput&&) noexcept;
    MediaInput& operator=(MediaInput&&) noexcept;
    ~MediaInput();

    AVFormatContext* get() const { return format_.get(); }
    AVFormatContext* operator->() const { return format_.get(); }
    AVStream* stream() const { return stream_; }

    // av_read_frame with a bound on the bytes read for one packet: a long stretch of bytes
    // that hold no packet (zeros, junk) ends the reading with AVERROR_INVALIDDATA instead of
    // piling up in the demuxer's parser.
    int readPacket(AVPacket* packet);

private:
    friend MediaInput OpenInput(const std::string& path, const InputRules& rules);
    MediaInput(std::unique_ptr<FileReader> reader, InputFormatPtr format);

    std::unique_ptr<FileReader> reader_; // declared first: FFmpeg reads through it until the end
    InputFormatPtr format_;
    AVStream* stream_ = nullptr; // owned by format_
};

// Opens a music file (or any media file) for FFmpeg's demuxers: by the program's one opening
// rule (OpenRegularFile: a regular file, checked on the opened descriptor), read through that
// descriptor with a custom I/O context, so that FFmpeg never opens a name itself: no
// protocol but "file" (and no nested file) is allowed, only the demuxers in rules.formats
// may read it, and the probing is bounded in bytes. FFmpeg sees the path only as a name, for
// its extension. Then finds the best stream of rules.type, which must have its parameters
// (for sound: a sample rate and channels within kMinSampleRate..kMaxSampleRate and
// kMaxChannels). Throws std::runtime_error("<path>: <reason>"):
// "cannot open file: ...", "not a regular file", "<notOfKind> (<FFmpeg's text>)",
// "damaged (...)", "unsupported variant (...)".
MediaInput OpenInput(const std::string& path, const InputRules& rules);

// The bound of MediaInput::readPacket and of the probing for the streams' parameters, and the
// bound of the bytes read while the demuxer is chosen and reads the file's header (an ID3 tag
// with a large cover picture comes before the first MP3 frame).
constexpr int64_t kMaxBytesPerPacket = int64_t(4) << 20;
constexpr int64_t kMaxBytesToOpen = int64_t(64) << 20;
// How much FFmpeg may read, and how long a stretch of sound it may decode, to learn the
// streams' parameters after the header.
constexpr int64_t kProbeBytes = int64_t(1) << 20;
constexpr int64_t kProbeMicroseconds = 5'000'000;
// The sound streams read: MP3 has 8000 to 48000 samples a second, WAV files of music rarely
// more than 8 channels.
constexpr int kMinSampleRate = 4000;
constexpr int kMaxSampleRate = 384000;
constexpr int kMaxChannels = 32;

} // namespace av
