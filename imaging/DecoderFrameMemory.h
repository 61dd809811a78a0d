#pragma once

struct AVCodecContext;
struct AVFrame;

namespace imaging {

// A get_buffer2 for FFmpeg's photo decoders: the planes of the decoded frame come from
// effects::AllocatePixels, laid out as FFmpeg's own buffers are (the same alignment and
// padding). FFmpeg's buffers are zeroed when made, which for a 12-megapixel PNG writes
// 48 MB that the decoder then overwrites, a page fault every 4 KB; large pictures here are
// fresh mappings (already zero) backed by large pages where the system can.
int DecoderFrameBuffer(AVCodecContext* context, AVFrame* frame, int flags);

} // namespace imaging
