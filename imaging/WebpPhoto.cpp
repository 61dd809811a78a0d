/*
 * Decodes WebP files held in memory with libwebp into a picture of B, G, R, A pixels laid over
 * white. ReadWebpHeader checks the RIFF/WEBP signature and reads the canvas size and the alpha and
 * animation flags. DecodeWebp calls it first, so data that is not WebP, or whose header is
 * damaged, is refused before any pixel is decoded. For an animation a demuxer picks out the first
 * frame's bitstream, which is then decoded like a still picture straight into the FrameBitmap's
 * own memory. Each libwebp failure goes through fail, which turns its status into a FileError kind
 * and reason.
 */
#include "WebpPhoto.h"

#include "AlphaOnWhite.h"

#include "base/FileError.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

namespace imaging {
namespace {

using Kind = base::FileError::Kind;

[[noreturn]] void fail(VP8StatusCode status, const std::string& path)
{
    // Statuses not listed below, such as a bitstream error, stay damaged. Only out of memory and
    // unsupported features change the kind; a file that ends early keeps Damaged with its own
    // reason.
    Kind kind = Kind::Damaged;
    std::string reason = "damaged";
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
        kind = Kind::TooLarge;
        reason = "picture too large (out of memory)";
        break;
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        kind = Kind::Unsupported;
        reason = "unsupported variant";
        break;
    case VP8_STATUS_NOT_ENOUGH_DATA:
        reason = "damaged (the file ends before the picture does)";
        break;
    default:
        reason = "damaged (not a valid WebP bitstream)";
        break;
    }
    throw base::FileError(kind, path, "cannot decode WebP: " + reason);
}

void checkSignature(const uint8_t* bytes, size_t size, const std::string& path)
{
    // The first 12 bytes are checked: RIFF at offset 0 and WEBP at offset 8, with the four bytes
    // between them not looked at. A shorter buffer is refused before memcmp could read past its
    // end.
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WEBP", 4) != 0)
        throw base::FileError(Kind::NotOfType, path, "not a WebP file");
}

// The deleter for the unique_ptr in DecodeWebp, so that the demuxer is released on every way out
// of it, thrown errors included.
struct DemuxFree {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};

// The first frame's bitstream of an animation: its VP8 or VP8L chunk with its ALPH chunk.
WebPData firstFrame(const WebPDemuxer& demuxer, const std::string& path)
{
    WebPIterator frame;
    // Frame numbers start at 1 in the demux API, so 1 is the first frame. The iterator is released
    // as soon as its fragment has been copied out; the fragment is then decoded in DecodeWebp
    // while the demuxer is still held there.
    if (!WebPDemuxGetFrame(&demuxer, 1, &frame))
        throw base::FileError(Kind::Damaged, path, "cannot decode WebP: damaged (no first frame)");
    const WebPData fragment = frame.fragment;
    WebPDemuxReleaseIterator(&frame);
    return fragment;
}

} // namespace

WebpHeader ReadWebpHeader(const uint8_t* bytes, size_t size, const std::string& path)
{
    checkSignature(bytes, size, path);
    WebPBitstreamFeatures features;
    // On an animated file these are the width and height of the canvas, which DecodeWebp later
    // uses as the bound for the frame's size.
    const VP8StatusCode status = WebPGetFeatures(bytes, size, &features);
    if (status != VP8_STATUS_OK)
        fail(status, path);
    return {features.width, features.height, features.has_alpha != 0, features.has_animation != 0};
}

effects::FrameBitmap DecodeWebp(const uint8_t* bytes, size_t size, const std::string& path)
{
    // Reading the header first refuses data that is not WebP, and damaged headers, before any
    // demuxer or picture is made.
    const WebpHeader header = ReadWebpHeader(bytes, size, path);
    std::unique_ptr<WebPDemuxer, DemuxFree> demuxer;
    WebPData bitstream{bytes, size};
    if (header.animated) {
        demuxer.reset(WebPDemux(&bitstream));
        if (!demuxer)
            throw base::FileError(Kind::Damaged, path,
                                  "cannot decode WebP: damaged (the animation cannot be read)");
        // From here on, bitstream holds only the first frame's chunks, so the rest of the function
        // decodes it as it would a still picture.
        bitstream = firstFrame(*demuxer, path);
    }
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw base::FileError(Kind::Unsupported, path, "cannot decode WebP: libwebp version");
    // The features of the bitstream actually decoded fill config.input. For a still picture this
    // reads the same header a second time.
    VP8StatusCode status = WebPGetFeatures(bitstream.bytes, bitstream.size, &config.input);
    if (status != VP8_STATUS_OK)
        fail(status, path);
    // A frame is never larger than the canvas whose size was checked against the limits.
    if (config.input.width <= 0 || config.input.height <= 0 || config.input.width > header.width
        || config.input.height > header.height)
        throw base::FileError(Kind::Damaged, path,
                              "cannot decode WebP: damaged (a frame larger than the picture)");
    effects::FrameBitmap picture(config.input.width, config.input.height);
    config.options.no_fancy_upsampling = 1;
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    // libwebp writes into the picture's pixels directly, in rows of width × 4 bytes. The buffer
    // size is computed in size_t so that width × height × 4 cannot overflow int on a large frame.
    config.output.u.RGBA.rgba = reinterpret_cast<uint8_t*>(picture.data());
    config.output.u.RGBA.stride = picture.width() * 4;
    config.output.u.RGBA.size = size_t(picture.width()) * size_t(picture.height()) * 4;
    status = WebPDecode(bitstream.bytes, bitstream.size, &config);
    WebPFreeDecBuffer(&config.output); // frees nothing of the picture: its memory is external
    // The status is checked only after WebPFreeDecBuffer, so a failed decode still reaches that
    // call before it throws.
    if (status != VP8_STATUS_OK)
        fail(status, path);
    // Each row is composited in place, with the same row as input and output. This runs on every
    // picture, opaque ones included.
    for (int y = 0; y < picture.height(); ++y)
        CompositeOnWhite(picture.row(y), picture.row(y), size_t(picture.width()));
    return picture;
}

} // namespace imaging
