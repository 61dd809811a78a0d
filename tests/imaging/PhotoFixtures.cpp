/*
 * Builds test inputs and measures test outputs for the photo loading tests: synthetic pictures,
 * FFmpeg frames and encoded files, hand-laid BMP bytes, libtiff-written TIFFs, and per-byte
 * picture differences. Pictures from Distinct or Smooth go through FrameFromPicture into
 * EncodeToFile, or straight into WriteTiff. There samplesOf turns each pixel into the layout's
 * samples and packRow packs them into a scanline or tile buffer. BmpFile takes the pixel array
 * that PackIndices builds. The helpers share no mutable state; the one ordering rule is inside
 * WriteTiff, where the compression tag must be set before the JPEG tags.
 */
#include "PhotoFixtures.h"

#include "ffmpeg/AvError.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace photo_fixtures {

std::string DataFile(const std::string& name)
{
    return (std::filesystem::path(VELTRANO_TEST_DATA) / "photos" / name).string();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Truncating replaces any earlier file at path. The stream state is tested only after the
    // write, so a failed open and a failed write both end in the same exception.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void Append(std::vector<uint8_t>& to, std::initializer_list<uint8_t> bytes)
{
    for (uint8_t b : bytes)
        to.push_back(b);
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The default-constructed iterator is the end. A path that cannot be opened reads as an empty
    // vector rather than throwing.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

effects::FrameBitmap Distinct(int w, int h)
{
    effects::FrameBitmap b(w, h);
    // Each byte wraps through uint8_t, so larger pictures repeat colours: at (3, 2) the bytes are
    // 25, 22 and 21, and at x = 40 the last one is 280 mod 256 = 24.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.row(y)[x] = effects::Bgr(uint8_t((x + y) * 5), uint8_t(y * 11), uint8_t(x * 7));
    return b;
}

effects::FrameBitmap Smooth(int w, int h)
{
    effects::FrameBitmap b(w, h);
    // Each byte ramps linearly: the first runs from 40 at x = 0 to 210 at x = w - 1, the second
    // from 200 at the top to 50 at the bottom, and the third from 60 to 120 along the diagonal.
    // std::max keeps a one-pixel side from dividing by zero.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.row(y)[x] = effects::Bgr(uint8_t(40 + 170 * x / std::max(w - 1, 1)),
                                       uint8_t(200 - 150 * y / std::max(h - 1, 1)),
                                       uint8_t(60 + 60 * (x + y) / std::max(w + h - 2, 1)));
    return b;
}

uint8_t Red(uint32_t p)
{
    // Red, Green and Blue read bytes 2, 1 and 0 of a pixel; for 0x00ff8040 they give 255, 128 and
    // 64.
    return uint8_t(p >> 16);
}
uint8_t Green(uint32_t p)
{
    return uint8_t(p >> 8);
}
uint8_t Blue(uint32_t p)
{
    return uint8_t(p);
}

int MaxDifference(const effects::FrameBitmap& a, const effects::FrameBitmap& b)
{
    // A size mismatch is recorded as a test failure, but the scan still runs over the overlapping
    // area, so the result stays usable.
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    int worst = 0;
    // Shifts 0, 8 and 16 cover the three colour bytes; the top byte of each pixel is never
    // compared.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst,
                                 std::abs(int((a.pixel(x, y) >> shift) & 0xff)
                                          - int((b.pixel(x, y) >> shift) & 0xff)));
    return worst;
}

double MeanDifference(const effects::FrameBitmap& a, const effects::FrameBitmap& b)
{
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift = 0; shift < 24; shift += 8)
                total += std::abs(int((a.pixel(x, y) >> shift) & 0xff)
                                  - int((b.pixel(x, y) >> shift) & 0xff));
    // The mean is taken over three bytes per pixel, so one byte off by 30 in a 10 x 10 picture
    // gives 30 / 300 = 0.1.
    return total / (3.0 * a.width() * a.height());
}

av::FramePtr MakeFrame(int w, int h, AVPixelFormat format)
{
    av::FramePtr frame = av::allocFrame();
    frame->width = w;
    frame->height = h;
    frame->format = format;
    // Align 0 lets FFmpeg choose the line alignment, so linesize can exceed the width times the
    // bytes per pixel, and readers must step by frame->linesize.
    av::check(av_frame_get_buffer(frame.get(), 0), "test frame");
    return frame;
}

av::FramePtr FrameFromPicture(const effects::FrameBitmap& picture, AVPixelFormat format)
{
    av::FramePtr frame = MakeFrame(picture.width(), picture.height(), format);
    // swscale takes the full-range ("J") YUV formats as the plain ones with a range.
    AVPixelFormat plain = format;
    if (format == AV_PIX_FMT_YUVJ420P)
        plain = AV_PIX_FMT_YUV420P;
    if (format == AV_PIX_FMT_YUVJ422P)
        plain = AV_PIX_FMT_YUV422P;
    if (format == AV_PIX_FMT_YUVJ444P)
        plain = AV_PIX_FMT_YUV444P;
    // Asks swscale for bicubic filtering, accurate rounding and full horizontal chroma input, so
    // the frame follows the picture as closely as the format allows.
    av::SwsPtr sws(sws_getContext(
        picture.width(), picture.height(), AV_PIX_FMT_BGR0, picture.width(), picture.height(),
        plain, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr));
    if (plain != format) {
        // For the J formats both sides are declared full range with the ITU-R 601 matrix.
        // Brightness 0, and contrast and saturation of 1 << 16, are the neutral values in 16.16
        // fixed point.
        const int* table = sws_getCoefficients(SWS_CS_ITU601);
        sws_setColorspaceDetails(sws.get(), table, 1, table, 1, 0, 1 << 16, 1 << 16);
    }
    const uint8_t* src[4]
        = {reinterpret_cast<const uint8_t*>(picture.data()), nullptr, nullptr, nullptr};
    // BGR0 is one plane of four bytes per pixel, so only the first pointer and stride are used,
    // with rows packed width * 4 bytes apart.
    const int srcStride[4] = {picture.width() * 4, 0, 0, 0};
    sws_scale(sws.get(), src, srcStride, 0, picture.height(), frame->data, frame->linesize);
    return frame;
}

void EncodeToFile(const AVFrame& frame, AVCodecID codecId, const std::string& path, int jpegQuality)
{
    const AVCodec* codec = avcodec_find_encoder(codecId);
    // ASSERT_NE returns from this void function on failure, so a missing encoder leaves no file
    // instead of dereferencing a null codec.
    ASSERT_NE(codec, nullptr);
    av::CodecContextPtr ctx(avcodec_alloc_context3(codec));
    ctx->width = frame.width;
    ctx->height = frame.height;
    ctx->pix_fmt = AVPixelFormat(frame.format);
    // A time base is set because avcodec_open2 rejects a video encoder context without one.
    ctx->time_base = AVRational{1, 25};
    if (codecId == AV_CODEC_ID_MJPEG) {
        // With AV_CODEC_FLAG_QSCALE the encoder takes a fixed quantiser from the frame's quality,
        // in lambda units. The default jpegQuality of 2 gives 2 * FF_QP2LAMBDA; lower values
        // quantise more finely.
        ctx->flags |= AV_CODEC_FLAG_QSCALE;
        ctx->global_quality = FF_QP2LAMBDA * jpegQuality;
        ctx->color_range = AVCOL_RANGE_JPEG;
    }
    av::check(avcodec_open2(ctx.get(), codec, nullptr), "opening test encoder");
    // The caller's frame is const, so a clone carries the quality; av_frame_clone references the
    // pixel buffers rather than copying them.
    av::FramePtr copy(av_frame_clone(&frame));
    copy->quality = ctx->global_quality;
    av::check(avcodec_send_frame(ctx.get(), copy.get()), "encoding test picture");
    // Sending null drains the encoder, so the single packet of this image is ready for the one
    // receive that follows.
    av::check(avcodec_send_frame(ctx.get(), nullptr), "encoding test picture");
    av::PacketPtr packet = av::allocPacket();
    av::check(avcodec_receive_packet(ctx.get(), packet.get()), "encoding test picture");
    WriteBytes(path, std::vector<uint8_t>(packet->data, packet->data + packet->size));
}

namespace {

// BMP fields are little-endian: 0x1234 is written as 0x34 then 0x12. put32 writes the low half
// first, so all four bytes come out least significant first.
void put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

void put32(std::vector<uint8_t>& v, uint32_t x)
{
    put16(v, x & 0xffff);
    put16(v, x >> 16);
}

} // namespace

std::vector<uint8_t> BmpFile(int width, int height, int bits, int compression,
                             const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& pixelData)
{
    // The pixel array starts after the 14-byte file header, the 40-byte info header and 4 bytes
    // per palette entry; two colours give 14 + 40 + 8 = 62.
    const uint32_t offset = 14 + 40 + 4 * uint32_t(palette.size());
    std::vector<uint8_t> v = {'B', 'M'};
    // The file size counts headers, palette and pixel data; the next field is the reserved pair of
    // words, left zero.
    put32(v, offset + uint32_t(pixelData.size()));
    put32(v, 0);
    put32(v, offset);
    // 40 is the info header's own size, which marks it as a BITMAPINFOHEADER; the planes field
    // after the height is 1.
    put32(v, 40);
    put32(v, uint32_t(width));
    put32(v, uint32_t(height));
    put16(v, 1);
    put16(v, uint32_t(bits));
    put32(v, uint32_t(compression));
    put32(v, uint32_t(pixelData.size()));
    // 2835 fills both resolution fields, which are in pixels per metre.
    put32(v, 2835);
    put32(v, 2835);
    // Colours used equals the palette length, and an important-colours count of 0 means all of
    // them.
    put32(v, uint32_t(palette.size()));
    put32(v, 0);
    for (uint32_t c : palette)
        put32(v, c); // stored B, G, R, 0
    v.insert(v.end(), pixelData.begin(), pixelData.end());
    return v;
}

std::vector<uint8_t> PackIndices(const std::vector<std::vector<int>>& rowsTopDown, int bits)
{
    std::vector<uint8_t> data;
    // Rows are walked from the bottom up, because a positive BMP height stores the bottom row
    // first.
    for (auto row = rowsTopDown.rbegin(); row != rowsTopDown.rend(); ++row) {
        // Each row is rounded up to whole 32-bit words: 5 pixels at 4 bits are 20 bits, so (20 +
        // 31) / 32 * 4 = 4 bytes.
        const size_t rowBytes = (row->size() * size_t(bits) + 31) / 32 * 4;
        std::vector<uint8_t> packed(rowBytes, 0);
        for (size_t x = 0; x < row->size(); ++x) {
            const size_t bit = x * size_t(bits);
            // The first pixel takes the most significant bits of each byte. At 4 bits, x = 0
            // shifts by 4 and x = 1 by 0; at 1 bit, x = 3 shifts by 4 into byte 0.
            const int shift = 8 - bits - int(bit % 8);
            packed[bit / 8] |= uint8_t((*row)[x] << shift);
        }
        data.insert(data.end(), packed.begin(), packed.end());
    }
    return data;
}

namespace {

// Closes through TIFFClose, which also flushes the file, on every way out of WriteTiff, including
// the early returns of failed ASSERTs.
struct TiffWriteCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

// The samples of one pixel, in the order the layout stores them, before packing.
std::vector<uint16_t> samplesOf(uint32_t p, const TiffLayout& layout, uint8_t alpha)
{
    // Multiplying by 257 maps 0..255 exactly onto 0..65535. Palette indices are never scaled.
    const uint16_t scale = layout.bits == 16 ? 257 : 1;
    std::vector<uint16_t> s;
    switch (layout.photometric) {
    case PHOTOMETRIC_MINISBLACK:
        // Grey layouts take the green byte alone; MINISWHITE stores it inverted, so green 200
        // becomes 55.
        s = {uint16_t(photo_fixtures::Green(p) * scale)};
        break;
    case PHOTOMETRIC_MINISWHITE:
        s = {uint16_t((255 - photo_fixtures::Green(p)) * scale)};
        break;
    case PHOTOMETRIC_SEPARATED:
        // CMYK is derived with no black generation: red 255 gives cyan 0, and K stays 0.
        s = {uint16_t((255 - Red(p)) * scale), uint16_t((255 - Green(p)) * scale),
             uint16_t((255 - Blue(p)) * scale), 0};
        break;
    case PHOTOMETRIC_PALETTE: {
        // Matches the low 24 bits against the four palette colours in order. A colour not among
        // them throws instead of storing a wrong index.
        uint16_t index = 0;
        while (index < 4 && kTiffPalette[index] != (p & 0xffffff))
            ++index;
        if (index == 4)
            throw std::invalid_argument("palette TIFF fixture: colour not in the palette");
        s = {index};
        break;
    }
    default:
        // RGB, YCbCr and any other photometric take red, green and blue in that order. For YCbCr,
        // the conversion is left to libtiff's JPEG codec.
        s = {uint16_t(Red(p) * scale), uint16_t(Green(p) * scale), uint16_t(Blue(p) * scale)};
    }
    // Alpha follows the colour samples and is scaled like them.
    if (layout.alpha)
        s.push_back(uint16_t(alpha * scale));
    return s;
}

// Packs the samples of pixels [x0, x1) of row y into out: bilevel bits, bytes or 16-bit words.
void packRow(const effects::FrameBitmap& picture, int y, int x0, int x1, const TiffLayout& layout,
             const std::function<uint8_t(int, int)>& alphaOf, uint8_t* out)
{
    for (int x = x0; x < x1; ++x) {
        // Without alphaOf, every pixel is opaque.
        const uint8_t alpha = alphaOf ? alphaOf(x, y) : 255;
        const std::vector<uint16_t> s = samplesOf(picture.pixel(x, y), layout, alpha);
        // i counts samples from x0, so with 4 samples per pixel, the pixel at x0 + 2 starts at
        // sample 8.
        const size_t i = size_t(x - x0) * s.size();
        for (size_t k = 0; k < s.size(); ++k) {
            if (layout.bits == 1) {
                // At 1 bit, a sample sets its bit when it is at least 128, filling from the most
                // significant bit: sample 10 sets mask 0x20 in byte 1. Bits are only ORed in, so
                // out must start zeroed.
                if (s[k] >= 128)
                    out[(i + k) / 8] |= uint8_t(0x80 >> ((i + k) % 8));
            } else if (layout.bits == 16) {
                // 16-bit samples are copied in host byte order, which is the byte order libtiff
                // uses by default for a file opened with "w".
                std::memcpy(out + 2 * (i + k), &s[k], 2);
            } else {
                out[i + k] = uint8_t(s[k]);
            }
        }
    }
}

} // namespace

void WriteTiff(const std::string& path, const effects::FrameBitmap& picture,
               const TiffLayout& layout, const std::function<uint8_t(int, int)>& alphaOf)
{
    std::unique_ptr<TIFF, TiffWriteCloser> tif(TIFFOpen(path.c_str(), "w"));
    ASSERT_TRUE(tif);
    TIFF* t = tif.get();
    const int w = picture.width(), h = picture.height();
    // There is one colour sample for grey and palette, four for CMYK and three otherwise; alpha
    // adds one more.
    uint16_t colours = 3;
    if (layout.photometric == PHOTOMETRIC_MINISBLACK || layout.photometric == PHOTOMETRIC_MINISWHITE
        || layout.photometric == PHOTOMETRIC_PALETTE)
        colours = 1;
    if (layout.photometric == PHOTOMETRIC_SEPARATED)
        colours = 4;
    const uint16_t samples = uint16_t(colours + (layout.alpha ? 1 : 0));
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, layout.planar);
    // Compression must be set before the JPEG tags below, because libtiff knows JPEGCOLORMODE and
    // JPEGQUALITY only once JPEG compression is chosen.
    TIFFSetField(t, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(t, TIFFTAG_ORIENTATION, layout.orientation);
    if (layout.alpha) {
        const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (layout.photometric == PHOTOMETRIC_YCBCR) {
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        // JPEGCOLORMODE_RGB lets the RGB samples from packRow be handed to libtiff, whose JPEG
        // codec converts them to YCbCr.
        TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    } else {
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, layout.photometric);
    }
    if (layout.compression == COMPRESSION_JPEG)
        TIFFSetField(t, TIFFTAG_JPEGQUALITY, 95);
    if (layout.photometric == PHOTOMETRIC_SEPARATED)
        TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
    std::vector<uint16_t> map[3];
    if (layout.photometric == PHOTOMETRIC_PALETTE) {
        // The colour map holds 1 << bits entries, 256 at 8 bits. Only the first four hold
        // kTiffPalette, each byte times 257 because colour map values are 16-bit.
        const size_t entries = size_t(1) << layout.bits;
        for (int c = 0; c < 3; ++c)
            map[c].assign(entries, 0);
        for (int i = 0; i < 4; ++i) {
            map[0][i] = uint16_t(Red(kTiffPalette[i]) * 257);
            map[1][i] = uint16_t(Green(kTiffPalette[i]) * 257);
            map[2][i] = uint16_t(Blue(kTiffPalette[i]) * 257);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
    }
    // packRow interleaves all samples of a pixel, so separate planes cannot be written; the
    // assertion stops before any pixel data goes out.
    ASSERT_EQ(layout.planar, PLANARCONFIG_CONTIG) << "fixtures interleave their samples";

    if (layout.tiled) {
        const uint32_t tw = 16, th = 16;
        TIFFSetField(t, TIFFTAG_TILEWIDTH, tw);
        TIFFSetField(t, TIFFTAG_TILELENGTH, th);
        // Tiles past the picture's edges repeat its edge pixels, as a real writer pads them,
        // so JPEG's colour blocks at the edges do not mix in black.
        const int pw = int((uint32_t(w) + tw - 1) / tw * tw);
        const int ph = int((uint32_t(h) + th - 1) / th * th);
        effects::FrameBitmap padded(pw, ph);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                padded.setPixel(x, y, picture.pixel(std::min(x, w - 1), std::min(y, h - 1)));
        std::function<uint8_t(int, int)> paddedAlpha;
        // Alpha is clamped the same way. It stays empty when alphaOf is empty, and packRow then
        // writes opaque alpha.
        if (alphaOf)
            paddedAlpha
                = [&](int x, int y) { return alphaOf(std::min(x, w - 1), std::min(y, h - 1)); };
        std::vector<uint8_t> tile(size_t(TIFFTileSize(t)));
        const size_t rowBytes = size_t(TIFFTileRowSize(t));
        // Tile origins step by 16 over the real picture size. Each tile reads 16 full rows of 16
        // pixels from the padded copy, which is why that copy must cover whole tiles.
        for (uint32_t ty = 0; ty < uint32_t(h); ty += th)
            for (uint32_t tx = 0; tx < uint32_t(w); tx += tw) {
                // Zeroing each tile matters for 1-bit layouts, whose bits packRow only ORs in.
                std::fill(tile.begin(), tile.end(), 0);
                for (uint32_t r = 0; r < th; ++r)
                    packRow(padded, int(ty + r), int(tx), int(tx + tw), layout, paddedAlpha,
                            tile.data() + r * rowBytes);
                ASSERT_GE(TIFFWriteTile(t, tile.data(), tx, ty, 0, 0), 0);
            }
    } else {
        // JPEG strips hold 16 rows, a multiple of the block height JPEG codes in. Other layouts
        // get 5 rows per strip, so a 12-row picture spans strips of 5, 5 and 2.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, layout.compression == COMPRESSION_JPEG ? 16u : 5u);
        std::vector<uint8_t> row(size_t(TIFFScanlineSize(t)));
        for (int y = 0; y < h; ++y) {
            std::fill(row.begin(), row.end(), 0);
            packRow(picture, y, 0, w, layout, alphaOf, row.data());
            // Rows go out in order from 0, as compressed strips need; TIFFWriteScanline returns -1
            // on failure.
            ASSERT_GE(TIFFWriteScanline(t, row.data(), uint32_t(y), 0), 0);
        }
    }
}

int OpenDescriptorCount()
{
    int count = 0;
    // Reads the Linux per-process descriptor folder. The descriptor the iterator holds while
    // reading is counted too; it appears in every call alike, so it cancels out when two counts
    // are compared.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace photo_fixtures
