#pragma once

#include "OutputFile.h"

#include <functional>
#include <string>

namespace mcl {

// One step of an encoder's send/receive loop: sends frame (nullptr flushes the encoder) and
// writes every packet it has ready into the stream. what names the encoder in errors; seen,
// if given, is shown each packet before it is written.
void encodeAndWrite(AVCodecContext* encoder, const AVFrame* frame, OutputFile& output,
                    const AVStream* stream, AVPacket* packet, const std::string& what,
                    const std::function<void(const AVPacket&)>& seen = {});

// Opens an encoder context for codec, or throws naming it.
av::CodecContextPtr allocEncoder(AVCodecID codec, const AVCodec** found);

} // namespace mcl
