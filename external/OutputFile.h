#pragma once

#include "DescriptorIo.h"
#include "ReadBack.h"
#include "StreamPlan.h"

#include "base/ReplaceFile.h"
#include "ffmpeg/AvPtr.h"

#include <string>

namespace mcl {

// The program stream being written. The muxer writes where a base::ReplaceFile decided: its
// temporary file beside the output until finish() writes the trailer and puts the file in
// place (destroyed unfinished, the temporary goes, so an earlier file of the final name stays
// as it was and no broken file is left behind), or straight into a pipe, a device or the
// standard output, which are never replaced.
class OutputFile {
public:
    OutputFile(const std::string& path, const MuxerLayout& disc, bool bitExact);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Adds a stream for an opened encoder, with its parameters and buffer properties.
    AVStream* addStream(const AVCodecContext* encoder);
    void writeHeader();
    // Writes one encoded packet, its times in the encoder's time base; takes ownership of the
    // packet's data and resets it.
    void writePacket(AVPacket* packet, const AVStream* stream, AVRational encoderTimeBase);
    // Writes the trailer, closes the file and gives it its final name. Once.
    void finish();

    const std::string& path() const { return path_; }
    // Whether the container keeps the codecs' headers once, outside the packets (MP4): the
    // encoders must then be opened with AV_CODEC_FLAG_GLOBAL_HEADER.
    bool needsGlobalHeaders() const;

private:
    void prepareIndexAtFront(const MuxerLayout& layout);

    std::string path_;
    base::ReplaceFile file_; // outlives the I/O context that writes its descriptor
    DescriptorIo io_;
    ReadBack readBack_; // the file read back by the MP4 muxer to move its index forward
    av::OutputFormatPtr context_;
    bool finished_ = false;
};

} // namespace mcl
