#include "PhotoFixtures.h"

#include "imaging/LoadPhoto.h"
#include "imaging/PhotoLimits.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <filesystem>

#include <sys/stat.h>

using namespace imaging;
using namespace photo_fixtures;
using effects::FrameBitmap;

namespace {

std::vector<uint8_t> concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<uint8_t> be32(uint32_t v)
{
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// A PNG signature and IHDR chunk (with its CRC) claiming the given size; no picture data.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    chunk = concat(chunk, be32(w));
    chunk = concat(chunk, be32(h));
    Append(chunk, {8, 2, 0, 0, 0});
    uint32_t crc = 0xffffffffu;
    for (uint8_t byte : chunk) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file = concat(file, be32(13));
    file = concat(file, chunk);
    return concat(file, be32(~crc));
}

std::vector<uint8_t> jpegHeader(uint16_t w, uint16_t h)
{
    return {0xff,       0xd8,
            0xff,       0xe0,
            0,          4,
            'J',        'F', // a short APP0 segment first
            0xff,       0xc0,
            0,          11,
            8,          uint8_t(h >> 8),
            uint8_t(h), uint8_t(w >> 8),
            uint8_t(w), 1,
            1,          0x11,
            0};
}

// A progressive JPEG's header with three components: its decoder keeps every coefficient of
// the full-size picture, whatever the reduced size.
std::vector<uint8_t> progressiveJpegHeader(uint16_t w, uint16_t h)
{
    std::vector<uint8_t> v = {0xff, 0xd8, 0xff, 0xc2, 0, 17, 8};
    Append(v, {uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 3});
    Append(v, {1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0});
    return v;
}

std::vector<uint8_t> jpegSegment(uint8_t marker, std::vector<uint8_t> payload)
{
    std::vector<uint8_t> v
        = {0xff, marker, uint8_t((payload.size() + 2) >> 8), uint8_t(payload.size() + 2)};
    return concat(v, payload);
}

// A grey progressive JPEG of side x side whose AC scan (one end-of-band run over all its
// blocks) is repeated: a few bytes each, but each makes the decoder walk every block.
std::vector<uint8_t> manyScansJpeg(uint16_t side, int repeats)
{
    const size_t blocks = size_t((side + 7) / 8) * size_t((side + 7) / 8);
    std::vector<uint8_t> v = {0xff, 0xd8};
    std::vector<uint8_t> table(65, 1);
    table[0] = 0;
    v = concat(v, jpegSegment(0xdb, table));
    v = concat(v,
               jpegSegment(0xc2,
                           {8, uint8_t(side >> 8), uint8_t(side), uint8_t(side >> 8), uint8_t(side),
                            1, 1, 0x11, 0}));
    std::vector<uint8_t> dc(17, 0), ac(17, 0);
    dc[1] = 1; // one code of length 1: DC difference 0
    ac[0] = 0x10;
    ac[1] = 1; // one code of length 1: EOB14
    dc.push_back(0);
    ac.push_back(0xe0);
    v = concat(v, jpegSegment(0xc4, dc));
    v = concat(v, jpegSegment(0xc4, ac));
    v = concat(v, jpegSegment(0xda, {1, 1, 0, 0, 0, 0}));
    v.resize(v.size() + (blocks + 7) / 8, 0);
    // Runs of 16384 blocks, 15 bits each (code 0, then 14 zero bits), padded with ones.
    const size_t runs = (blocks + 16383) / 16384;
    std::vector<uint8_t> data((runs * 15 + 7) / 8, 0);
    const size_t bits = runs * 15;
    for (size_t b = bits; b < data.size() * 8; ++b)
        data[b / 8] |= uint8_t(0x80 >> (b % 8));
    const std::vector<uint8_t> scan = concat(jpegSegment(0xda, {1, 1, 1, 63, 0}), data);
    for (int i = 0; i < repeats; ++i)
        v = concat(std::move(v), scan);
    Append(v, {0xff, 0xd9});
    return v;
}

std::vector<uint8_t> gifHeader(uint16_t w, uint16_t h)
{
    return {'G', 'I', 'F', '8', '9', 'a', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8),
            0,   0,   0,   ';'};
}

// A little-endian TIFF with one strip of 100 bytes, claiming w x h 8-bit grey pixels.
std::vector<uint8_t> tiffHeader(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> v = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const struct {
        uint16_t tag, type;
        uint32_t value;
    } entries[] = {{256, 4, w}, {257, 4, h}, {258, 3, 8},
                   {259, 3, 1}, {262, 3, 1}, {273, 4, 8 + 2 + 9 * 12 + 4},
                   {277, 3, 1}, {278, 4, h}, {279, 4, 100}};
    Append(v, {9, 0});
    for (const auto& e : entries) {
        Append(v, {uint8_t(e.tag), uint8_t(e.tag >> 8), uint8_t(e.type), 0, 1, 0, 0, 0});
        Append(v,
               {uint8_t(e.value), uint8_t(e.value >> 8), uint8_t(e.value >> 16),
                uint8_t(e.value >> 24)});
    }
    Append(v, {0, 0, 0, 0});
    v.resize(v.size() + 100, 0x80);
    return v;
}

std::vector<uint8_t> encoded(AVCodecID codec, AVPixelFormat format, int w, int h)
{
    TempDir dir;
    EncodeToFile(*FrameFromPicture(Smooth(w, h), format), codec, dir.file("x"));
    return ReadBytes(dir.file("x"));
}

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> tiffBytes(const TiffLayout& layout)
{
    TempDir dir;
    WriteTiff(dir.file("x.tif"), Distinct(64, 40), layout);
    return ReadBytes(dir.file("x.tif"));
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message; // a part of the message after "<path>: "
};

std::vector<BadCase> badCases()
{
    const std::vector<uint8_t> png = encoded(AV_CODEC_ID_PNG, AV_PIX_FMT_RGB24, 64, 40);
    const std::vector<uint8_t> jpeg = encoded(AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ444P, 64, 40);
    TiffLayout lzw;
    lzw.compression = COMPRESSION_LZW;
    const std::vector<uint8_t> tiff = tiffBytes(TiffLayout{});
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', '\n'};
    return {
        {"empty.png", {}, "not a PNG file"},
        {"text.bmp", text, "not a BMP file"},
        {"text.gif", text, "not a GIF file"},
        {"jpeg.png", jpeg, "not a PNG file"},
        {"png.jpg", png, "not a JPEG file"},
        {"png.tif", png, "cannot read TIFF: Not a TIFF"},
        {"empty.tiff", {}, "cannot read TIFF"},
        {"truncated.png", cut(png, png.size() / 2), "cannot decode PNG"},
        {"header-only.png", cut(png, 33), "cannot decode PNG"},
        {"header-only.jpg", cut(jpeg, 20), "no picture size in the JPEG header"},
        {"truncated.tif", cut(tiff, tiff.size() - 2000), "cannot read TIFF"},
        {"truncated-lzw.tif",
         [&] {
             auto t = tiffBytes(lzw);
             return cut(t, t.size() / 2);
         }(),
         "cannot read TIFF"},
        {"huge.png", pngHeader(100000, 100000), "picture size 100000 x 100000 is too large"},
        {"huge.jpg", jpegHeader(65535, 65535), "picture size 65535 x 65535 is too large"},
        {"huge.gif", gifHeader(65535, 65535), "picture size 65535 x 65535 is too large"},
        {"huge.bmp", BmpFile(100000, -100000, 24, 0, {}, {}), "100000 x 100000 is too large"},
        {"huge.tif", tiffHeader(100000, 100000), "100000 x 100000 is too large"},
        {"wide.tif", tiffHeader(4'000'000'000u, 1), "4000000000 x 1 is too large"},
        {"zero.png", pngHeader(0, 10), "picture size 0 x 10 is not valid"},
        // Small files declaring pictures below the pixel limit whose decode took 1.2 to 2.3
        // GB: refused before their pixels are allocated.
        {"big.png", pngHeader(14000, 14000), "14000 x 14000 is too large to decode"},
        {"rle.bmp", BmpFile(200000, 1000, 8, 1, {0, 0xff0000}, {0, 1}),
         "200000 x 1000 is too large to decode"},
        {"big.tif", tiffHeader(14000, 14000), "14000 x 14000 is too large to decode"},
        {"big-progressive.jpg", progressiveJpegHeader(14000, 14000),
         "14000 x 14000 is too large to decode"},
        // 20000 scans of a 4096 x 4096 picture took 10 s.
        {"scans.jpg", manyScansJpeg(4096, 20000), "damaged (20001 scans, more than 1000)"},
        {"fewer-scans.jpg", manyScansJpeg(4096, 900), "damaged (901 scans of 4096 x 4096 pixels"},
        {"zero.gif", gifHeader(0, 0), "picture size 0 x 0 is not valid"},
    };
}

} // namespace

TEST(BadPhoto, EndsInAMessageNamingTheFileAndTheReason)
{
    TempDir dir;
    for (const BadCase& c : badCases()) {
        const std::string path = dir.file(c.name);
        WriteBytes(path, c.bytes);
        try {
            Photo photo = ReadPhoto(path);
            ADD_FAILURE() << c.name << " was loaded as a " << photo.width() << " x "
                          << photo.height() << " picture";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        }
    }
}

// What the call throws as a std::runtime_error; empty when it throws nothing.
template <typename Call>
std::string messageOf(Call&& call)
{
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// A JPEG's bytes with application segments of about `bytes` in all put after its start: its
// header then lies beyond the first piece the check reads.
std::vector<uint8_t> withBigHeader(const std::vector<uint8_t>& jpeg, size_t bytes)
{
    std::vector<uint8_t> v(jpeg.begin(), jpeg.begin() + 2);
    for (size_t done = 0; done < bytes; done += 60000)
        v = concat(v, jpegSegment(0xe2, std::vector<uint8_t>(60000, 0xff)));
    return concat(v, std::vector<uint8_t>(jpeg.begin() + 2, jpeg.end()));
}

// The check before a conversion refuses what the load refuses before decoding, with the same
// message: also where the file is checked in pieces (scans counted across them, a header
// beyond the first). Faults that only decoding finds (cut picture data) are the load's.
TEST(BadPhoto, TheCheckRefusesWhatTheLoadRefuses)
{
    TempDir dir;
    std::vector<BadCase> cases = badCases();
    cases.push_back({"far-scans.jpg", withBigHeader(manyScansJpeg(4096, 20000), 400000),
                     "damaged (20001 scans, more than 1000)"});
    cases.push_back({"far-huge.jpg", withBigHeader(jpegHeader(65535, 65535), 300000),
                     "picture size 65535 x 65535 is too large"});
    for (const BadCase& c : cases) {
        const std::string name = c.name;
        if (name.rfind("truncated", 0) == 0 || name == "header-only.png")
            continue;
        const std::string path = dir.file(c.name);
        WriteBytes(path, c.bytes);
        const std::string checked = messageOf([&] { CheckPhotoFile(path); });
        const std::string loaded = messageOf([&] { ReadPhoto(path); });
        EXPECT_NE(checked.find(c.message), std::string::npos) << c.name << ": " << checked;
        EXPECT_EQ(checked, loaded) << c.name;
    }
    // A good JPEG whose header lies beyond the first piece passes the check.
    const std::string good = dir.file("good.jpg");
    EncodeToFile(*FrameFromPicture(Smooth(64, 48), AV_PIX_FMT_YUVJ420P), AV_CODEC_ID_MJPEG, good);
    WriteBytes(good, withBigHeader(ReadBytes(good), 300000));
    EXPECT_NO_THROW(CheckPhotoFile(good));
    EXPECT_EQ(ReadPhoto(good).width(), 64);
}

// A photo loaded for a small frame is refused with the message of the load of the whole file:
// a JPEG checked on the pieces its strip decode reads (too many scans before any other fault),
// a TIFF read in bands.
TEST(BadPhoto, TheShrunkLoadRefusesWhatTheWholeLoadRefuses)
{
    TempDir dir;
    std::vector<BadCase> cases;
    for (const BadCase& c : badCases()) {
        const std::string name = c.name;
        if (name.ends_with(".jpg") || name.ends_with(".tif") || name.ends_with(".tiff"))
            cases.push_back(c);
    }
    cases.push_back({"far-scans.jpg", withBigHeader(manyScansJpeg(4096, 20000), 400000),
                     "damaged (20001 scans, more than 1000)"});
    std::vector<uint8_t> cutScans = manyScansJpeg(4096, 20000);
    cutScans.resize(cutScans.size() - 300); // no end of image either
    cases.push_back({"cut-scans.jpg", cutScans, "damaged (19"});
    // A progressive photo whose last scan is repeated: libjpeg decodes it (a repeated scan is
    // only a warning to it), so here the strip decode's own check refuses it.
    const std::vector<uint8_t> progressive = ReadBytes(DataFile("progressive.jpg"));
    const size_t lastScan = 736, end = progressive.size() - 2; // its last ff da; its ff d9
    ASSERT_EQ(progressive[lastScan + 1], 0xda);
    std::vector<uint8_t> repeated(progressive.begin(), progressive.begin() + ptrdiff_t(end));
    for (int i = 0; i < 1100; ++i)
        repeated.insert(repeated.end(), progressive.begin() + ptrdiff_t(lastScan),
                        progressive.begin() + ptrdiff_t(end));
    repeated.insert(repeated.end(), {0xff, 0xd9});
    cases.push_back({"repeated-scans.jpg", repeated, "damaged (1110 scans, more than 1000)"});
    for (const BadCase& c : cases) {
        const std::string path = dir.file(c.name);
        WriteBytes(path, c.bytes);
        const std::string name = c.name; // the small pictures: 64 x 48 and 64 x 40
        const FitTarget frame = name == "repeated-scans.jpg" || !name.ends_with(".jpg")
            ? FitTarget{4, 3}
            : FitTarget{352, 240};
        const std::string whole = messageOf([&] { ReadPhoto(path); });
        const std::string shrunk = messageOf([&] { ReadPhoto(path, frame); });
        EXPECT_NE(whole.find(c.message), std::string::npos) << c.name << ": " << whole;
        EXPECT_EQ(shrunk, whole) << c.name;
    }
}

TEST(BadPhoto, MissingFilesAndFolders)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.jpg"));
    ASSERT_EQ(mkfifo(dir.file("pipe.tif").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing.jpg"), ": cannot open file: No such file or directory"},
        {dir.file("missing.tif"), ": cannot open file: No such file or directory"},
        {dir.file("folder.jpg"), ": not a regular file"},
        {dir.file("pipe.tif"), ": not a regular file"}, // and no wait for a writer
    };
    for (const auto& [path, reason] : cases) {
        try {
            ReadPhoto(path);
            ADD_FAILURE() << path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), path + reason);
        }
    }
}

TEST(BadPhoto, CutJpegStillShowsItsPicture)
{
    // As JPEG viewers do, a file that ends early shows what was decoded (the decoder
    // fills the rest); only a file without a frame header is refused.
    TempDir dir;
    const std::vector<uint8_t> jpeg = encoded(AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P, 256, 160);
    WriteBytes(dir.file("cut.jpg"), cut(jpeg, jpeg.size() * 2 / 3));
    const Photo photo = ReadPhoto(dir.file("cut.jpg"));
    EXPECT_EQ(photo.width(), 256);
    EXPECT_EQ(photo.height(), 160);
    const FrameBitmap whole = Smooth(256, 160);
    EXPECT_LE(std::abs(int(Green(photo.pixels().pixel(10, 5))) - Green(whole.pixel(10, 5))), 8);
}

TEST(BadPhoto, DamagedBytesNeverCrash)
{
    // Deterministic byte damage to valid files of every type: each load either gives a
    // picture or a message naming the file. Run under the sanitizers this also checks
    // that no decoder reads or writes out of bounds or leaks.
    TempDir dir;
    TiffLayout tiles;
    tiles.tiled = true;
    tiles.compression = COMPRESSION_ADOBE_DEFLATE;
    TiffLayout jpegTiff;
    jpegTiff.compression = COMPRESSION_JPEG;
    jpegTiff.photometric = PHOTOMETRIC_YCBCR;
    const std::pair<const char*, std::vector<uint8_t>> originals[] = {
        {"d.png", encoded(AV_CODEC_ID_PNG, AV_PIX_FMT_RGB24, 40, 30)},
        {"d.jpg", encoded(AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P, 40, 30)},
        {"d.bmp", encoded(AV_CODEC_ID_BMP, AV_PIX_FMT_BGR24, 40, 30)},
        {"d.gif", ReadBytes(DataFile("anim.gif"))},
        {"d.tif", tiffBytes(tiles)},
        {"e.tif", tiffBytes(jpegTiff)},
    };
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    int loaded = 0, refused = 0;
    for (const auto& [name, original] : originals) {
        ASSERT_FALSE(original.empty());
        for (int round = 0; round < 40; ++round) {
            std::vector<uint8_t> damaged = original;
            const int hits = 1 + int(next() % 6);
            for (int i = 0; i < hits; ++i)
                damaged[next() % damaged.size()] = uint8_t(next());
            if (round % 5 == 4)
                damaged.resize(next() % damaged.size());
            WriteBytes(dir.file(name), damaged);
            try {
                const Photo photo = ReadPhoto(dir.file(name));
                EXPECT_FALSE(photo.pixels().empty());
                ++loaded;
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()).rfind(dir.file(name) + ": ", 0), 0u) << e.what();
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

TEST(BadPhoto, FailuresLeaveNoFileOpen)
{
    TempDir dir;
    WriteBytes(dir.file("bad.tif"), {'I', 'I', 42, 0, 0xff, 0xff, 0xff, 0x0f});
    WriteBytes(dir.file("bad.png"), {'n', 'o'});
    WriteBytes(dir.file("huge.tif"), tiffHeader(100000, 100000));
    const int before = OpenDescriptorCount();
    for (int i = 0; i < 20; ++i)
        for (const char* name : {"bad.tif", "bad.png", "huge.tif"})
            EXPECT_THROW(ReadPhoto(dir.file(name)), std::runtime_error);
    EXPECT_EQ(OpenDescriptorCount(), before);
}

// The memory a load is expected to take, as the photo readers weigh it before decoding two
// photos at once: a JPEG's from its header and its strip decode, the whole budget where the
// header does not tell (another type, a missing or damaged file).
TEST(BadPhoto, DecodeMemoryIsExpectedFromAJpegHeaderOnly)
{
    TempDir dir;
    const std::string big = dir.file("big.jpg");
    WriteBytes(big, jpegHeader(4000, 3000));
    const int64_t full = PhotoDecodeMemory(big, {});
    // 12 megapixels of one grey byte and 8 more a pixel converting; a quarter of them reduced.
    EXPECT_GT(full, int64_t(4000) * 3000 * 9);
    EXPECT_LT(full, kPhotoMemoryBudget);
    EXPECT_LT(PhotoDecodeMemory(big, {720, 480}), full / 3);
    // For an HD frame no reduced decode applies and the photo has less than twice the pixels
    // of twice its fitted 1440 x 1080, yet its whole decode is large: the strip decode holds
    // only the shrunk picture. A small photo in the same place is decoded whole.
    const int64_t strips = PhotoDecodeMemory(big, {1920, 1080});
    EXPECT_GE(strips, int64_t(2880) * 2160 * 4);
    EXPECT_LT(strips, full / 3);
    const std::string small = dir.file("small.jpg");
    WriteBytes(small, jpegHeader(1600, 1200)); // twice fitted for 720 x 480: 1280 x 960
    EXPECT_GT(PhotoDecodeMemory(small, {720, 480}), int64_t(1600) * 1200 * 9);
    // A progressive JPEG's decoder keeps every coefficient of the full-size picture.
    const std::string progressive = dir.file("progressive.jpg");
    WriteBytes(progressive, progressiveJpegHeader(4000, 3000));
    EXPECT_GT(PhotoDecodeMemory(progressive, {720, 480}), int64_t(4000) * 3000 * 6);
    const std::string png = dir.file("small.png");
    WriteBytes(png, pngHeader(64, 64));
    for (const std::string& path : {png, dir.file("missing.jpg"), dir.file("text.jpg")}) {
        if (path.find("text") != std::string::npos)
            WriteBytes(path, {'h', 'i'});
        EXPECT_EQ(PhotoDecodeMemory(path, {720, 480}), kPhotoMemoryBudget) << path;
    }
}
