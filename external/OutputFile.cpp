#include "OutputFile.h"

#include "ffmpeg/AvError.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace mcl {

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new empty file beside path with a name no one else uses, readable as the final
// file will be (0666 less the umask), and returns its name.
std::string createTemporaryBeside(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    const std::string stem
        = folderOf(path) + "/." + nameOf(path) + "." + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = stem + std::to_string(counter++) + ".part";
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return candidate;
        }
        if (errno != EEXIST)
            throw std::runtime_error(path + ": cannot create a file in " + folderOf(path) + ": "
                                     + std::strerror(errno));
    }
    throw std::runtime_error(path + ": cannot find a free temporary name in " + folderOf(path));
}

} // namespace

OutputFile::OutputFile(const std::string& path, const MuxerLayout& disc, bool bitExact)
    : path_(path)
{
    struct stat existing { };
    if (nameOf(path).empty() || (stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)))
        throw std::runtime_error(path + ": the output path names a folder, not a file");
    AVFormatContext* raw = nullptr;
    av::check(avformat_alloc_output_context2(&raw, nullptr, disc.muxer, path.c_str()),
              path + ": preparing the " + disc.name + " program stream");
    context_.reset(raw);
    context_->packet_size = static_cast<unsigned>(disc.packetSize);
    if (disc.muxRate > 0)
        av::check(av_opt_set_int(context_->priv_data, "muxrate", disc.muxRate, 0), "mux rate");
    if (disc.preloadUs > 0)
        av::check(av_opt_set_int(context_->priv_data, "preload", disc.preloadUs, 0), "preload");
    if (bitExact)
        context_->flags |= AVFMT_FLAG_BITEXACT;
    openTemporary();
}

OutputFile::~OutputFile()
{
    if (!finished_) {
        context_.reset(); // closes the file first
        removeTemporary();
    }
}

void OutputFile::openTemporary()
{
    temporaryPath_ = createTemporaryBeside(path_);
    const int result = avio_open(&context_->pb, temporaryPath_.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        removeTemporary();
        av::check(result, path_ + ": opening " + temporaryPath_);
    }
}

void OutputFile::removeTemporary() noexcept
{
    if (!temporaryPath_.empty())
        std::remove(temporaryPath_.c_str());
}

AVStream* OutputFile::addStream(const AVCodecContext* encoder)
{
    AVStream* stream = avformat_new_stream(context_.get(), nullptr);
    if (!stream)
        throw std::runtime_error(path_ + ": adding a stream: out of memory");
    av::check(avcodec_parameters_from_context(stream->codecpar, encoder), path_ + ": stream");
    stream->time_base = encoder->time_base;
    stream->avg_frame_rate = encoder->framerate;
    // The muxer sizes the decoder buffers and the mux rate from the encoder's buffer
    // properties (maximum rate, VBV size): without them it assumes defaults that a disc
    // player's buffer does not have.
    for (int i = 0; i < encoder->nb_coded_side_data; ++i) {
        const AVPacketSideData& side = encoder->coded_side_data[i];
        uint8_t* copy = av_stream_new_side_data(stream, side.type, side.size);
        if (!copy)
            throw std::runtime_error(path_ + ": stream properties: out of memory");
        std::memcpy(copy, side.data, side.size);
    }
    return stream;
}

void OutputFile::writeHeader()
{
    av::check(avformat_write_header(context_.get(), nullptr), path_ + ": writing the header");
}

void OutputFile::writePacket(AVPacket* packet, const AVStream* stream, AVRational encoderTimeBase)
{
    av_packet_rescale_ts(packet, encoderTimeBase, stream->time_base);
    packet->stream_index = stream->index;
    av::check(av_interleaved_write_frame(context_.get(), packet), path_ + ": writing");
}

void OutputFile::finish()
{
    if (finished_)
        return;
    av::check(av_write_trailer(context_.get()), path_ + ": writing the end of the stream");
    av::check(avio_closep(&context_->pb), path_ + ": closing " + temporaryPath_);
    if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0)
        throw std::runtime_error(
            path_ + ": cannot put the finished file in place: " + std::strerror(errno));
    finished_ = true;
}

} // namespace mcl
