/*
 * Sets up a muxer that writes through io_ into the file that base::ReplaceFile chose, with its
 * options taken from the MuxerLayout. The calls go in this order: addStream() for each opened
 * encoder, then writeHeader(), writePacket() for each packet, and finish() once. finish() writes
 * the trailer, flushes io_ and commits the file. The destructor detaches io_ from the context so
 * that only io_ closes it.
 */
#include "OutputFile.h"

#include "ffmpeg/AvError.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <cstring>
#include <stdexcept>

namespace mcl {

OutputFile::OutputFile(const std::string& path, const MuxerLayout& disc, bool bitExact)
    : path_(path)
    , file_(path)
    , io_(file_.fd())
{
    AVFormatContext* raw = nullptr;
    // disc.muxer picks the muxer by its short name; path only becomes the context's URL.
    av::check(avformat_alloc_output_context2(&raw, nullptr, disc.muxer, path.c_str()),
              path + ": preparing the " + disc.name + " program stream");
    context_.reset(raw);
    // Checked before any option is set: a layout that needs its index at the front fails here on
    // an output that cannot be read back.
    if (disc.indexAtFront)
        prepareIndexAtFront(disc);
    // Each option is set only for a positive value, so a 0 (as in the MP4 layout) leaves the
    // muxer's default.
    if (disc.packetSize > 0)
        context_->packet_size = static_cast<unsigned>(disc.packetSize);
    if (disc.muxRate > 0)
        av::check(av_opt_set_int(context_->priv_data, "muxrate", disc.muxRate, 0), "mux rate");
    if (disc.preloadUs > 0)
        av::check(av_opt_set_int(context_->priv_data, "preload", disc.preloadUs, 0), "preload");
    if (bitExact)
        context_->flags |= AVFMT_FLAG_BITEXACT;
    // AVFMT_FLAG_CUSTOM_IO tells libavformat that the caller owns pb, so it neither opens nor
    // closes a file itself.
    context_->pb = io_.get();
    context_->flags |= AVFMT_FLAG_CUSTOM_IO;
}

void OutputFile::prepareIndexAtFront(const MuxerLayout& layout)
{
    if (file_.writesDirectly())
        throw std::runtime_error(path_ + ": an " + layout.name
                                 + " file can only be written to a regular file, not to a pipe, "
                                   "a device or the standard output: its index is written last");
    av::check(av_opt_set(context_->priv_data, "movflags", "+faststart", 0), "index at the front");
    readBack_.install(context_.get(), file_.fd());
}

bool OutputFile::needsGlobalHeaders() const
{
    return context_->oformat->flags & AVFMT_GLOBALHEADER;
}

OutputFile::~OutputFile()
{
    if (context_)
        context_->pb = nullptr; // io_'s own, not for the context's deleter to close
}

AVStream* OutputFile::addStream(const AVCodecContext* encoder)
{
    AVStream* stream = avformat_new_stream(context_.get(), nullptr);
    if (!stream)
        throw std::runtime_error(path_ + ": adding a stream: out of memory");
    av::check(avcodec_parameters_from_context(stream->codecpar, encoder), path_ + ": stream");
    // avformat_write_header may change the stream's time base, which is why writePacket() rescales
    // from the encoder's time base.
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
    // For example, a pts of 50 in 1/25 becomes 180000 in a 1/90000 stream time base.
    av_packet_rescale_ts(packet, encoderTimeBase, stream->time_base);
    packet->stream_index = stream->index;
    av::check(av_interleaved_write_frame(context_.get(), packet), path_ + ": writing");
}

void OutputFile::finish()
{
    // A second call does nothing.
    if (finished_)
        return;
    av::check(av_write_trailer(context_.get()), path_ + ": writing the end of the stream");
    io_.flush(path_ + ": writing the end of the stream");
    // The file is put in place only after the trailer and the flush succeed; a throw before this
    // leaves finished_ false.
    file_.commit();
    finished_ = true;
}

} // namespace mcl
