#pragma once

struct AVCodecContext;
struct AVFrame;

namespace imaging {

// A get_buffer2 for FFmpeg's photo decoders: the planes of the decoded frame come from
// effects::AllocatePixels, laid out as FFmpeg's own buffers are (the same alignment and
// padding), zero as FFmpeg's are: what a decoder leaves unwritten is zero, never an earlier
// photo. FFmpeg zeroes its buffers itself, which for a 12-megapixel PNG wrote 96 MB the
// decoder then overwrote, a page fault every 4 KB; large pictures here are fresh mappings,
// zero already, backed by large pages where the system can.
int DecoderFrameBuffer(AVCodecContext* context, AVFrame* frame, int flags);

} // namespace imaging
