#include "OpenInput.h"

#include "AllocationLimit.h"
#include "AvError.h"
#include "QuietLog.h"

#include <cerrno>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace av {
namespace {

constexpr int kBufferBytes = 32 * 1024;

struct IoContextDeleter {
    void operator()(AVIOContext* io) const
    {
        if (io)
            av_freep(&io->buffer); // FFmpeg may have replaced the buffer it was given
        avio_context_free(&io);
    }
};

struct DictionaryDeleter {
    void operator()(AVDictionary* d) const { av_dict_free(&d); }
};

} // namespace

// FFmpeg's reading and seeking of one open regular file, with a bound on the bytes read since
// the last packet.
class FileReader {
public:
    FileReader(FileDescriptor file, int64_t limit)
        : file_(std::move(file))
        , limit_(limit)
    {
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
        if (!buffer)
            throw std::bad_alloc();
        io_.reset(avio_alloc_context(buffer, kBufferBytes, 0, this, &FileReader::read, nullptr,
                                     &FileReader::seek));
        if (!io_) {
            av_free(buffer);
            throw std::bad_alloc();
        }
    }

    AVIOContext* io() const { return io_.get(); }
    void setLimit(int64_t bytes)
    {
        limit_ = bytes;
        sinceMark_ = 0;
    }
    void markPacket() { sinceMark_ = 0; }

private:
    static int read(void* opaque, uint8_t* buffer, int size)
    {
        auto* self = static_cast<FileReader*>(opaque);
        if (self->sinceMark_ >= self->limit_)
            return AVERROR_INVALIDDATA;
        for (;;) {
            const ssize_t got = ::read(self->file_.get(), buffer, size_t(size));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return AVERROR(errno);
            if (got == 0)
                return AVERROR_EOF;
            self->sinceMark_ += got;
            return int(got);
        }
    }

    static int64_t seek(void* opaque, int64_t offset, int whence)
    {
        const int fd = static_cast<FileReader*>(opaque)->file_.get();
        if (whence & AVSEEK_SIZE) {
            struct stat info = {};
            return fstat(fd, &info) == 0 ? int64_t(info.st_size) : AVERROR(errno);
        }
        const off_t at = lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : int64_t(at);
    }

    FileDescriptor file_;
    int64_t limit_;
    int64_t sinceMark_ = 0;
    std::unique_ptr<AVIOContext, IoContextDeleter> io_;
};

MediaInput::MediaInput(std::unique_ptr<FileReader> reader, InputFormatPtr format)
    : reader_(std::move(reader))
    , format_(std::move(format))
{
}

MediaInput::MediaInput(MediaInput&&) noexcept = default;
MediaInput& MediaInput::operator=(MediaInput&& other) noexcept
{
    format_ = std::move(other.format_); // the old demuxer goes while its reader is still there
    reader_ = std::move(other.reader_);
    stream_ = other.stream_;
    return *this;
}
MediaInput::~MediaInput() = default;

int MediaInput::readPacket(AVPacket* packet)
{
    const int result = av_read_frame(format_.get(), packet);
    if (result >= 0)
        reader_->markPacket();
    return result;
}

namespace {

// Opens the demuxer over the reader. A context given to avformat_open_input is freed by it
// on failure; with a custom I/O context, FFmpeg opens nothing by name and closes nothing.
InputFormatPtr openDemuxer(FileReader& reader, const std::string& path, const InputRules& rules)
{
    AVFormatContext* format = avformat_alloc_context();
    if (!format)
        throw std::bad_alloc();
    format->pb = reader.io();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", rules.formats, 0);
    av_dict_set_int(&options, "probesize", kProbeBytes, 0);
    av_dict_set_int(&options, "analyzeduration", kProbeMicroseconds, 0);
    // The call replaces options with the entries it did not use.
    const int result = avformat_open_input(&format, path.c_str(), nullptr, &options);
    const std::unique_ptr<AVDictionary, DictionaryDeleter> unused(options);
    checkFile(result, path, ReadStage::Opening, rules.notOfKind);
    return InputFormatPtr(format);
}

// A sound stream needs a sample rate and channels, within what real music has: a WAV header
// may claim 1 sample a second (44100 s of sound in 176 KB, resampled with a filter of
// hundreds of megabytes) or thousands of channels.
void checkSoundParameters(const AVStream& stream, const std::string& path,
                          const std::string& notOfKind)
{
    const AVCodecParameters& p = *stream.codecpar;
    if (p.codec_type != AVMEDIA_TYPE_AUDIO)
        return;
    if (p.sample_rate <= 0 || p.ch_layout.nb_channels <= 0)
        throw std::runtime_error(path + ": " + notOfKind + " (no frame of it could be read)");
    if (p.sample_rate < kMinSampleRate || p.sample_rate > kMaxSampleRate)
        throw std::runtime_error(path + ": unsupported variant (" + std::to_string(p.sample_rate)
                                 + " samples a second)");
    if (p.ch_layout.nb_channels > kMaxChannels)
        throw std::runtime_error(path + ": unsupported variant ("
                                 + std::to_string(p.ch_layout.nb_channels) + " channels)");
}

} // namespace

MediaInput OpenInput(const std::string& path, const InputRules& rules)
{
    KeepQuiet();
    LimitAllocations();
    auto reader = std::make_unique<FileReader>(OpenRegularFile(path), kMaxBytesToOpen);
    InputFormatPtr format = openDemuxer(*reader, path, rules);
    // From here on the packets come, each within the bound: the probing for the streams'
    // parameters reads packets too.
    reader->setLimit(kMaxBytesPerPacket);
    const std::string notOfKind = rules.notOfKind;
    checkFile(avformat_find_stream_info(format.get(), nullptr), path, ReadStage::Opening,
              notOfKind);
    const int index = av_find_best_stream(format.get(), rules.type, -1, -1, nullptr, 0);
    checkFile(index, path, ReadStage::Opening, notOfKind);
    AVStream* stream = format->streams[index];
    checkSoundParameters(*stream, path, notOfKind);
    reader->markPacket();
    MediaInput input(std::move(reader), std::move(format));
    input.stream_ = stream;
    return input;
}

} // namespace av
