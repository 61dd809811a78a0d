#include "PhotoFixtures.h"

#include "imaging/HalftoneStretch.h"
#include "imaging/JpegShrinkDecoder.h"
#include "imaging/LoadPhoto.h"
#include "imaging/RowShrinker.h"
#include "imaging/ScaleToFit.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace imaging;
using namespace photo_fixtures;
using effects::FrameBitmap;

namespace {

// A busy picture: gentle gradients with a pseudo-random step of up to 40 levels on every
// byte of every pixel, the worst case for any shortcut in the averaging.
FrameBitmap Noise(int w, int h)
{
    FrameBitmap b = Smooth(w, h);
    uint32_t state = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const uint32_t p = b.row(y)[x];
            b.row(y)[x] = effects::Bgr(uint8_t(((p >> 16) & 0xff) + (state >> 26) - 20),
                                       uint8_t(((p >> 8) & 0xff) + ((state >> 20) & 63) - 20),
                                       uint8_t((p & 0xff) + ((state >> 14) & 63) - 20));
        }
    return b;
}

TEST(RowShrinker, GivesTheHalftoneStretchToTheBit)
{
    struct Case {
        int w, h, W, H;
    };
    const Case cases[] = {
        {64, 48, 16, 12}, // whole multiples
        {101, 77, 33, 29}, // bounds inside source pixels
        {50, 40, 50, 13}, // one side kept
        {37, 23, 1, 1}, // everything into one pixel
        {9, 300, 4, 299}, // one row less: rows in two destination rows
    };
    for (const Case& c : cases) {
        const FrameBitmap src = Noise(c.w, c.h);
        FrameBitmap expected(c.W, c.H), streamed(c.W, c.H);
        HalftoneStretch(src, expected);
        RowShrinker shrinker(c.w, c.h, streamed);
        for (int y = 0; y < c.h; ++y) {
            EXPECT_FALSE(shrinker.done()) << y;
            shrinker.addRow(src.row(y));
        }
        EXPECT_TRUE(shrinker.done());
        EXPECT_EQ(MaxDifference(streamed, expected), 0)
            << c.w << "x" << c.h << " to " << c.W << "x" << c.H;
    }
    FrameBitmap larger(10, 5);
    EXPECT_THROW(RowShrinker(9, 5, larger), std::invalid_argument);
}

// Writes the picture as a JPEG file at path and gives the file's bytes.
std::vector<uint8_t> writeJpeg(const FrameBitmap& picture, const std::string& path)
{
    EncodeToFile(*FrameFromPicture(picture, AV_PIX_FMT_YUVJ420P), AV_CODEC_ID_MJPEG, path);
    return ReadBytes(path);
}

// A busy JPEG loaded for a small frame is shrunk while decoded to twice the fitted size; the
// fitted picture is then that of a full decode to within rounding.
TEST(ShrinkWhileDecoding, BusyPhotoFitsAsFromAFullDecode)
{
    TempDir dir;
    const std::string path = dir.file("busy.jpg");
    EncodeToFile(*FrameFromPicture(Noise(1603, 1201), AV_PIX_FMT_YUVJ420P), AV_CODEC_ID_MJPEG,
                 path);
    const FitTarget targets[] = {{352, 240}, {320, 320}, {200, 300}};
    for (const FitTarget& t : targets) {
        const Photo full = ReadPhoto(path), reduced = ReadPhoto(path, t);
        ASSERT_TRUE(reduced.reduced()) << t.width;
        EXPECT_EQ(reduced.width(), 1603);
        EXPECT_EQ(reduced.height(), 1201);
        const FittedSize fitted = FitSize(1603, 1201, t.width, t.height);
        EXPECT_EQ(reduced.pixels().width(), 2 * fitted.width) << t.width;
        EXPECT_EQ(reduced.pixels().height(), 2 * fitted.height) << t.width;

        FrameBitmap fromFull, fromReduced;
        ScaleToFit(full, fromFull, t.width, t.height);
        ScaleToFit(reduced, fromReduced, t.width, t.height);
        // What is left is the two decoders' own rounding (the reduced decode of the blocks
        // was 1.3 off on average here, up to 9).
        EXPECT_LT(MeanDifference(fromReduced, fromFull), 0.8) << t.width;
        EXPECT_LE(MaxDifference(fromReduced, fromFull), 6) << t.width;
    }
}

// A PNG or BMP loaded for a small frame is shrunk as its rows are converted: to the bit the
// whole decode area averaged to twice the fitted size, 8-bit, 16-bit and grey alike.
TEST(ShrinkWhileDecoding, LosslessPhotosShrinkAsTheWholePicture)
{
    struct Case {
        const char* file;
        AVCodecID codec;
        AVPixelFormat format;
    };
    const Case cases[] = {{"rgb.png", AV_CODEC_ID_PNG, AV_PIX_FMT_RGB24},
                          {"wide.png", AV_CODEC_ID_PNG, AV_PIX_FMT_RGBA64BE},
                          {"grey.png", AV_CODEC_ID_PNG, AV_PIX_FMT_GRAY8},
                          {"photo.bmp", AV_CODEC_ID_BMP, AV_PIX_FMT_BGR24}};
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.file(c.file);
        EncodeToFile(*FrameFromPicture(Noise(301, 203), c.format), c.codec, path);
        const Photo whole = ReadPhoto(path), shrunk = ReadPhoto(path, {80, 60});
        ASSERT_FALSE(whole.reduced()) << c.file;
        ASSERT_TRUE(shrunk.reduced()) << c.file;
        EXPECT_EQ(shrunk.width(), 301);
        EXPECT_EQ(shrunk.height(), 203);
        FrameBitmap expected(2 * 80, 2 * 53); // fitted: 80 x 53
        HalftoneStretch(whole.pixels(), expected);
        EXPECT_EQ(MaxDifference(shrunk.pixels(), expected), 0) << c.file;
    }
}

// A large JPEG is loaded from its file a piece at a time, never held whole: the picture is
// to the bit the one decoded from the file held in memory, whole or cut short.
TEST(ShrinkWhileDecoding, ReadInPiecesAsFromMemory)
{
    TempDir dir;
    const std::string busy = dir.file("busy.jpg"), cut = dir.file("cut.jpg");
    std::vector<uint8_t> bytes = writeJpeg(Noise(1603, 1201), busy);
    ASSERT_GT(bytes.size(), 3u * 256 * 1024); // several pieces
    for (const std::string& path : {busy, cut}) {
        if (path == cut) {
            bytes.resize(bytes.size() * 2 / 3);
            WriteBytes(cut, bytes);
        }
        const Photo photo = ReadPhoto(path, {352, 240});
        ASSERT_TRUE(photo.reduced()) << path;
        EXPECT_EQ(photo.incomplete(), path == cut);
        const std::optional<FrameBitmap> fromMemory = DecodeJpegShrunk(
            bytes.data(), bytes.size(), photo.pixels().width(), photo.pixels().height());
        ASSERT_TRUE(fromMemory.has_value());
        EXPECT_EQ(MaxDifference(photo.pixels(), *fromMemory), 0) << path;
    }
}

// Counts the pieces a decode reads and ends it before piece number `stopAt` (0: never).
struct CountingWatcher final : PieceWatcher {
    explicit CountingWatcher(int stop)
        : stopAt(stop)
    {
    }
    bool stopBefore(std::span<const uint8_t> piece) override
    {
        bytes += piece.size();
        return ++pieces == stopAt;
    }
    int stopAt;
    int pieces = 0;
    size_t bytes = 0;
};

// A watcher sees every piece the strip decode reads, once; ended by it, the decode gives the
// picture as far as the pieces before went, the rest mid grey.
TEST(ShrinkWhileDecoding, AWatcherSeesThePiecesAndCanEndTheDecode)
{
    TempDir dir;
    const std::string path = dir.file("busy.jpg");
    const std::vector<uint8_t> bytes = writeJpeg(Noise(1603, 1201), path);
    constexpr size_t kPiece = 64 * 1024;
    ASSERT_GT(bytes.size(), 6 * kPiece);

    PhotoFilePieces file(path, kPiece);
    CountingWatcher all(0);
    const std::optional<FrameBitmap> whole = DecodeJpegShrunk(file, 352, 264, &all);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(all.bytes, bytes.size());
    EXPECT_EQ(all.pieces, int((bytes.size() + kPiece - 1) / kPiece));

    CountingWatcher early(3); // two pieces decoded: the top of the picture, a third at most
    const std::optional<FrameBitmap> part = DecodeJpegShrunk(file, 352, 264, &early);
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ(early.pieces, 3);
    EXPECT_EQ(part->pixel(100, 5), whole->pixel(100, 5));
    EXPECT_EQ(part->pixel(100, 260), effects::Bgr(128, 128, 128));
}

// Adobe CMYK is left to FFmpeg's reduced decode, which keeps its colours.
TEST(ShrinkWhileDecoding, CmykTakesTheReducedDecode)
{
    Photo photo;
    LoadPhoto(photo, DataFile("cmyk.jpg"), FitTarget{4, 2}); // 16 x 8: a half
    ASSERT_EQ(photo.width(), 16);
    ASSERT_EQ(photo.pixels().width(), 8);
    const uint32_t left = photo.pixels().pixel(1, 2), right = photo.pixels().pixel(6, 2);
    EXPECT_NEAR(Red(left), 0xcc, 8);
    EXPECT_NEAR(Green(left), 0x22, 8);
    EXPECT_NEAR(Red(right), 0x33, 8);
    EXPECT_NEAR(Blue(right), 0x99, 8);
}

// A file cut short: the decoded top as from the whole file, the rest mid grey, marked.
TEST(ShrinkWhileDecoding, FileCutShortEndsGreyAndMarked)
{
    TempDir dir;
    const std::string full = dir.file("full.jpg"), cut = dir.file("cut.jpg");
    std::vector<uint8_t> bytes = writeJpeg(Smooth(1280, 960), full);
    bytes.resize(bytes.size() / 2);
    WriteBytes(cut, bytes);

    const Photo whole = ReadPhoto(full, {160, 120}), half = ReadPhoto(cut, {160, 120});
    EXPECT_FALSE(whole.incomplete());
    ASSERT_TRUE(half.incomplete());
    ASSERT_TRUE(half.reduced());
    ASSERT_EQ(half.pixels().width(), 320);
    ASSERT_EQ(half.pixels().height(), 240);
    const uint32_t top = half.pixels().pixel(100, 10), bottom = half.pixels().pixel(100, 230);
    EXPECT_EQ(top, whole.pixels().pixel(100, 10));
    EXPECT_EQ(Red(bottom), 128);
    EXPECT_EQ(Green(bottom), 128);
    EXPECT_EQ(Blue(bottom), 128);
}

} // namespace
