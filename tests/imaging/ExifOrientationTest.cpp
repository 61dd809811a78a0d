#include "ExifFixtures.h"
#include "PhotoFixtures.h"

#include "imaging/ExifOrientation.h"
#include "imaging/PngFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace imaging;
using exif_fixtures::ExifBlock;
using exif_fixtures::WithExifChunk;
using exif_fixtures::WithExifSegment;
using photo_fixtures::TempDir;

namespace {

// Where ExifBlock puts things: the directory's entry count, the orientation entry's type,
// count and value, and the next-directory offset.
constexpr size_t kCountAt = 8, kOrientationEntryAt = 10 + 2 * 12, kNextAt = 10 + 4 * 12;

int orientationOf(const std::vector<uint8_t>& tiff)
{
    return TiffStructureOrientation(std::span<const uint8_t>(tiff));
}

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v, bool little)
{
    b[at + (little ? 0 : 1)] = uint8_t(v);
    b[at + (little ? 1 : 0)] = uint8_t(v >> 8);
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v, bool little)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(little ? i : 3 - i)] = uint8_t(v >> (8 * i));
}

// A small JPEG of a smooth picture, as FFmpeg's encoder writes it (no EXIF).
std::vector<uint8_t> plainJpeg(const TempDir& dir)
{
    const std::string path = dir.file("plain.jpg");
    photo_fixtures::EncodeToFile(
        *photo_fixtures::FrameFromPicture(photo_fixtures::Smooth(16, 8), AV_PIX_FMT_YUVJ420P),
        AV_CODEC_ID_MJPEG, path);
    return exif_fixtures::ReadFileBytes(path);
}

std::vector<uint8_t> plainPng(const TempDir& dir)
{
    const std::string path = dir.file("plain.png");
    WritePng(photo_fixtures::Distinct(4, 3), path);
    return exif_fixtures::ReadFileBytes(path);
}

std::string written(const TempDir& dir, const std::string& name, const std::vector<uint8_t>& bytes)
{
    exif_fixtures::WriteFileBytes(dir.file(name), bytes);
    return dir.file(name);
}

} // namespace

TEST(ExifOrientation, EachOrientationHasTheTurnThatPutsTheTopUp)
{
    const char* expected[] = {"", "", "", "180", "180", "90", "90", "-90", "-90", ""};
    for (int orientation = 0; orientation <= 9; ++orientation)
        EXPECT_EQ(RotationTextOfOrientation(orientation), expected[orientation]) << orientation;
    EXPECT_EQ(RotationTextOfOrientation(-6), "");
    EXPECT_EQ(RotationTextOfOrientation(0x10006), "");
}

TEST(ExifOrientation, ReadsBothByteOrdersAndEveryValue)
{
    for (bool little : {true, false})
        for (uint16_t value = 0; value <= 10; ++value)
            EXPECT_EQ(orientationOf(ExifBlock(little, value)), value >= 1 && value <= 8 ? value : 0)
                << (little ? "II " : "MM ") << value;
    // A LONG is taken as well as a SHORT (in big-endian order its value is the whole field).
    std::vector<uint8_t> asLong = ExifBlock(false, 0);
    put16(asLong, kOrientationEntryAt + 2, 4, false);
    put32(asLong, kOrientationEntryAt + 8, 6, false);
    EXPECT_EQ(orientationOf(asLong), 6);
}

TEST(ExifOrientation, DamagedStructuresGiveNoOrientation)
{
    struct Case {
        const char* what;
        size_t at;
        int bytes; // 2 or 4
        uint32_t value;
    };
    const Case cases[] = {
        {"another byte order mark", 0, 2, 0x4949 ^ 0x0100},
        {"not 42", 2, 2, 43},
        {"directory inside the header", 4, 4, 4},
        {"directory at offset 0", 4, 4, 0},
        {"directory past the end", 4, 4, 5000},
        {"directory offset at the top of the range", 4, 4, 0xFFFFFFFF},
        {"more entries than the block holds", kCountAt, 2, 5},
        {"the largest entry count", kCountAt, 2, 0xFFFF},
        {"orientation with a count of 2", kOrientationEntryAt + 4, 4, 2},
        {"orientation with a count of 0", kOrientationEntryAt + 4, 4, 0},
        {"orientation with a huge count", kOrientationEntryAt + 4, 4, 0x40000000},
        {"orientation as ASCII", kOrientationEntryAt + 2, 2, 2},
        {"orientation as RATIONAL", kOrientationEntryAt + 2, 2, 5},
    };
    for (bool little : {true, false}) {
        ASSERT_EQ(orientationOf(ExifBlock(little, 6)), 6);
        for (const Case& c : cases) {
            std::vector<uint8_t> block = ExifBlock(little, 6);
            if (c.bytes == 2)
                put16(block, c.at, uint16_t(c.value), little);
            else
                put32(block, c.at, c.value, little);
            EXPECT_EQ(orientationOf(block), 0) << c.what << (little ? " (II)" : " (MM)");
        }
    }
}

TEST(ExifOrientation, EveryTruncationGivesNoOrientation)
{
    const std::vector<uint8_t> block = ExifBlock(true, 8);
    const size_t whole = kNextAt; // the directory's entries end here
    for (size_t n = 0; n < whole; ++n)
        EXPECT_EQ(orientationOf({block.begin(), block.begin() + long(n)}), 0) << n << " bytes";
    EXPECT_EQ(orientationOf({block.begin(), block.begin() + long(whole)}), 8);
}

TEST(ExifOrientation, OffsetsThatLoopBackEndInTime)
{
    for (bool little : {true, false}) {
        // The next directory is the first one again, and the first one's entries overlap the
        // header: only the first directory is ever read, so both end.
        std::vector<uint8_t> loop = ExifBlock(little, 3);
        put32(loop, kNextAt, 8, little);
        EXPECT_EQ(orientationOf(loop), 3);
        std::vector<uint8_t> selfish = ExifBlock(little, 3);
        put32(selfish, 4, 8 + 2 * 12 - 2, little); // the count is read from an entry's bytes
        EXPECT_EQ(orientationOf(selfish), 0);
    }
}

TEST(ExifOrientation, JpegPngAndTiffFilesInBothByteOrders)
{
    TempDir dir;
    const std::vector<uint8_t> jpeg = plainJpeg(dir);
    const std::vector<uint8_t> png = plainPng(dir);
    for (bool little : {true, false}) {
        const std::string order = little ? "ii" : "mm";
        for (uint16_t value : {1, 3, 6, 8}) {
            const std::string tag = order + std::to_string(value);
            const std::vector<uint8_t> tiff = ExifBlock(little, value);
            EXPECT_EQ(PhotoFileOrientation(written(dir, tag + ".jpg", WithExifSegment(jpeg, tiff))),
                      value)
                << tag;
            EXPECT_EQ(PhotoFileOrientation(written(dir, tag + ".png", WithExifChunk(png, tiff))),
                      value)
                << tag;
            EXPECT_EQ(PhotoFileOrientation(
                          written(dir, tag + "-late.png", WithExifChunk(png, tiff, true))),
                      value)
                << tag;
            EXPECT_EQ(PhotoFileOrientation(written(dir, tag + ".tif", tiff)), value) << tag;
        }
    }
    // What the encoders write without EXIF data.
    EXPECT_EQ(PhotoFileOrientation(written(dir, "none.jpg", jpeg)), 0);
    EXPECT_EQ(PhotoFileOrientation(written(dir, "none.png", png)), 0);
}

TEST(ExifOrientation, TiffFilesWrittenByLibtiff)
{
    TempDir dir;
    for (uint16_t value = 1; value <= 8; ++value) {
        photo_fixtures::TiffLayout layout;
        layout.orientation = value;
        const std::string path = dir.file("o" + std::to_string(value) + ".tif");
        photo_fixtures::WriteTiff(path, photo_fixtures::Distinct(5, 3), layout);
        EXPECT_EQ(PhotoFileOrientation(path), value);
        EXPECT_EQ(ExifRotationText(path), RotationTextOfOrientation(value));
    }
}

TEST(ExifOrientation, FindsTheExifSegmentAmongOthers)
{
    TempDir dir;
    const std::vector<uint8_t> jpeg = plainJpeg(dir);
    const std::vector<uint8_t> exif = WithExifSegment(jpeg, ExifBlock(false, 6));
    // Fill bytes and another APP1 (as XMP data is stored) before the EXIF one.
    std::vector<uint8_t> crowded = {0xFF, 0xD8, 0xFF, 0xFF, 0xE1, 0x00, 0x0C};
    for (char c : std::string("http://ns\0x", 10))
        crowded.push_back(uint8_t(c));
    crowded.insert(crowded.end(), exif.begin() + 2, exif.end());
    EXPECT_EQ(ExifRotationText(written(dir, "crowded.jpg", crowded)), "90");

    // EXIF data after the picture data is no header's: it is not looked for.
    std::vector<uint8_t> late(jpeg.begin(), jpeg.end() - 2);
    late.insert(late.end(), exif.begin() + 2, exif.end());
    EXPECT_EQ(ExifRotationText(written(dir, "late.jpg", late)), "");
}

TEST(ExifOrientation, DamagedFilesGiveAnEmptyText)
{
    TempDir dir;
    const std::vector<uint8_t> jpeg = WithExifSegment(plainJpeg(dir), ExifBlock(true, 6));
    const std::vector<uint8_t> png = WithExifChunk(plainPng(dir), ExifBlock(true, 6));
    // Every cut of the files inside or before their EXIF data.
    for (size_t n = 0; n < 2 + 4 + 6 + kNextAt; ++n)
        EXPECT_EQ(ExifRotationText(written(dir, "cut.jpg", {jpeg.begin(), jpeg.begin() + long(n)})),
                  "")
            << n;
    for (size_t n = 0; n < 8 + 25 + 8 + kNextAt; ++n)
        EXPECT_EQ(ExifRotationText(written(dir, "cut.png", {png.begin(), png.begin() + long(n)})),
                  "")
            << n;

    std::vector<uint8_t> shortSegment = jpeg; // a segment length smaller than its own field
    shortSegment[4] = 0, shortSegment[5] = 1;
    std::vector<uint8_t> longSegment = jpeg; // a segment running past the end of the file
    longSegment[4] = 0xFF, longSegment[5] = 0xFF;
    std::vector<uint8_t> hugeChunk = png; // IHDR's length above PNG's limit
    hugeChunk[8] = 0x80;
    std::vector<uint8_t> longChunk = png; // IHDR running past the end of the file
    longChunk[9] = 0x7F;
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::vector<uint8_t>>>{{"short.jpg", shortSegment},
                                                                   {"long.jpg", longSegment},
                                                                   {"huge.png", hugeChunk},
                                                                   {"long.png", longChunk}})
        EXPECT_EQ(ExifRotationText(written(dir, name, bytes)), "") << name;
}

TEST(ExifOrientation, OtherFilesAndNoFilesGiveAnEmptyTextWithoutWaiting)
{
    TempDir dir;
    EXPECT_EQ(ExifRotationText(dir.file("missing.jpg")), "");
    EXPECT_EQ(ExifRotationText(dir.path().string()), "");
    ASSERT_EQ(::mkfifo(dir.file("pipe.jpg").c_str(), 0600), 0);
    EXPECT_EQ(ExifRotationText(dir.file("pipe.jpg")), ""); // would hang if it waited
    EXPECT_EQ(ExifRotationText(written(dir, "empty.jpg", {})), "");
    EXPECT_EQ(ExifRotationText(photo_fixtures::DataFile("transparent.gif")), "");
    // A BMP that happens to start like nothing else the reader knows.
    EXPECT_EQ(ExifRotationText(
                  written(dir, "a.bmp", photo_fixtures::BmpFile(1, 1, 24, 0, {}, {0, 0, 0, 0}))),
              "");
}
