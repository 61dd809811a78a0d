// HEIF (HEIC) and WebP photos: decoded to their pictures, alpha laid over white, their
// orientation records read as EXIF orientations, and bad files refused with a message.

#include "ExifFixtures.h"
#include "PhoneFixtures.h"
#include "PhotoFixtures.h"

#include "base/FileError.h"
#include "imaging/AlphaOnWhite.h"
#include "imaging/ExifOrientation.h"
#include "imaging/LoadPhoto.h"
#include "imaging/ScaleToFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace imaging;
using namespace photo_fixtures;
using effects::FrameBitmap;
using phone_fixtures::HeicOptions;
using phone_fixtures::WebpOptions;

namespace {

void writeKind(const std::string& path, const FrameBitmap& picture, const std::string& kind,
               const phone_fixtures::AlphaOf& alpha = {})
{
    if (kind == "heic")
        phone_fixtures::WriteHeic(path, picture, HeicOptions{1, {}, alpha});
    else
        phone_fixtures::WriteWebp(path, picture, WebpOptions{kind == "lossless.webp", {}, alpha});
}

// Four triangles between the diagonals, each its own colour: a picture whose top, bottom,
// left and right can be told apart after any turn or mirror.
FrameBitmap quarters(int w, int h)
{
    FrameBitmap picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w - 0.5, v = (y + 0.5) / h - 0.5;
            const bool aboveFalling = v < u, aboveRising = v < -u;
            uint32_t colour = 0x2020E0; // right
            if (aboveFalling && aboveRising)
                colour = 0xE02020; // top
            else if (!aboveFalling && !aboveRising)
                colour = 0x20E020; // bottom
            else if (aboveRising)
                colour = 0xE0E020; // left
            picture.setPixel(x, y, colour);
        }
    return picture;
}

base::FileError::Kind refusal(const std::string& path)
{
    try {
        ReadPhoto(path);
    } catch (const base::FileError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        return e.kind();
    }
    ADD_FAILURE() << path << " was read";
    return base::FileError::Kind::Missing;
}

} // namespace

TEST(PhonePhoto, DecodesToThePictureAtItsSize)
{
    TempDir dir;
    const FrameBitmap picture = Smooth(75, 41); // odd sizes: no block or chroma rounding hides
    const struct {
        std::string name;
        double meanLimit;
        int maxLimit;
    } cases[] = {
        {"a.heic", 2.0, 24}, {"b.HEIF", 2.0, 24}, {"c.webp", 2.5, 24}, {"d.lossless.webp", 0.0, 0}};
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        const std::string kind = c.name.find("lossless") != std::string::npos ? "lossless.webp"
            : c.name.find("webp") != std::string::npos                        ? "webp"
                                                                              : "heic";
        writeKind(path, picture, kind);
        const Photo photo = ReadPhoto(path);
        ASSERT_EQ(photo.width(), 75) << c.name;
        ASSERT_EQ(photo.height(), 41) << c.name;
        EXPECT_FALSE(photo.reduced()) << c.name;
        EXPECT_LE(MeanDifference(photo.pixels(), picture), c.meanLimit) << c.name;
        EXPECT_LE(MaxDifference(photo.pixels(), picture), c.maxLimit) << c.name;
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                ASSERT_EQ(photo.pixels().pixel(x, y) >> 24, 0u) << c.name;
        EXPECT_NO_THROW(CheckPhotoFile(path)) << c.name;
    }
}

TEST(PhonePhoto, AlphaIsLaidOverWhiteAsForPng)
{
    TempDir dir;
    const FrameBitmap picture(48, 32, 0x1040C0);
    // Left third transparent, middle half covered, right third opaque.
    const auto alpha = [](int x, int) { return uint8_t(x < 16 ? 0 : x < 32 ? 128 : 255); };
    for (const std::string kind : {"heic", "webp", "lossless.webp"}) {
        const std::string path = dir.file("alpha." + kind);
        writeKind(path, picture, kind, alpha);
        const Photo photo = ReadPhoto(path);
        const uint32_t clear = photo.pixels().pixel(4, 16), half = photo.pixels().pixel(24, 16);
        const uint32_t solid = photo.pixels().pixel(44, 16);
        EXPECT_GE(Blue(clear), 250) << kind;
        EXPECT_GE(Red(clear), 250) << kind;
        EXPECT_NEAR(Red(half), (0x10 + 255) / 2, 8) << kind;
        EXPECT_NEAR(Green(half), (0x40 + 255) / 2, 8) << kind;
        EXPECT_NEAR(Red(solid), 0x10, 8) << kind;
        EXPECT_NEAR(Blue(solid), 0xC0, 8) << kind;
        EXPECT_EQ(solid >> 24, 0u) << kind;
    }
}

// The decode takes an 8-bit picture as libheif's planar R, G, B (A) planes and a deeper one as
// libheif's interleaved 8-bit bytes: either way the pixels are those of libheif's interleaved
// decode, alpha laid over white.
TEST(PhonePhoto, HeifPixelsAreLibheifsOwnDecodeToTheBit)
{
    TempDir dir;
    const FrameBitmap picture = Smooth(75, 41); // odd sizes: chroma planes rounded up
    const auto alpha = [](int x, int y) { return uint8_t((x * 7 + y * 13) % 256); };
    const struct {
        const char* name;
        HeicOptions options;
    } cases[] = {
        {"444", HeicOptions{}},
        {"420", HeicOptions{.chroma = "420"}},
        {"422", HeicOptions{.chroma = "422"}},
        {"alpha-420", HeicOptions{.alpha = alpha, .chroma = "420"}},
        {"premultiplied", HeicOptions{.alpha = alpha, .premultiplied = true}},
        {"10-bit-420", HeicOptions{.chroma = "420", .bitDepth = 10}},
        {"10-bit-alpha", HeicOptions{.alpha = alpha, .bitDepth = 10}},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(std::string(c.name) + ".heic");
        phone_fixtures::WriteHeic(path, picture, c.options);
        FrameBitmap expected = phone_fixtures::DecodedByLibheif(path);
        for (int y = 0; y < expected.height(); ++y) {
            uint32_t* row = expected.row(y);
            if (!c.options.alpha)
                continue;
            if (!c.options.premultiplied) {
                CompositeOnWhite(row, row, size_t(expected.width()));
                continue;
            }
            for (int x = 0; x < expected.width(); ++x) {
                const uint32_t white = 255 - (row[x] >> 24);
                row[x] = std::min(255u, Red(row[x]) + white) << 16
                    | std::min(255u, Green(row[x]) + white) << 8
                    | std::min(255u, Blue(row[x]) + white);
            }
        }
        const Photo photo = ReadPhoto(path);
        ASSERT_EQ(photo.width(), 75) << c.name;
        ASSERT_EQ(photo.height(), 41) << c.name;
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                ASSERT_EQ(photo.pixels().pixel(x, y), expected.pixel(x, y))
                    << c.name << " at " << x << ", " << y;
    }
}

TEST(PhonePhoto, AnimatedWebpGivesItsFirstFrame)
{
    TempDir dir;
    const std::string path = dir.file("anim.webp");
    phone_fixtures::WriteAnimatedWebp(
        path, {FrameBitmap(20, 10, 0xE02020), FrameBitmap(20, 10, 0x2020E0)});
    const Photo photo = ReadPhoto(path);
    ASSERT_EQ(photo.width(), 20);
    EXPECT_EQ(photo.pixels().pixel(10, 5), 0xE02020u);
}

// libheif writes each orientation as irot / imir properties, and shows the file by them: the
// reader gives back the orientation, and the stored picture is the one the orientation turns
// into the scene that libheif shows.
TEST(PhoneOrientation, HeifRotationAndMirrorPropertiesGiveTheirExifOrientation)
{
    TempDir dir;
    const FrameBitmap scene = quarters(48, 32);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string path = dir.file("o" + std::to_string(orientation) + ".heic");
        const FrameBitmap stored = exif_fixtures::StoredForOrientation(scene, orientation);
        phone_fixtures::WriteHeic(path, stored, HeicOptions{orientation});
        // Upright is written as no property at all, which reads as no orientation.
        EXPECT_EQ(PhotoFileOrientation(path), orientation == 1 ? 0 : orientation);
        EXPECT_LE(MeanDifference(phone_fixtures::ShownByLibheif(path), scene), 3.0) << orientation;
        const Photo photo = ReadPhoto(path); // as stored, not turned
        ASSERT_EQ(photo.width(), stored.width()) << orientation;
        EXPECT_LE(MeanDifference(photo.pixels(), stored), 3.0) << orientation;
    }
}

TEST(PhoneOrientation, HeifExifItemCountsOnlyWithoutRotationProperties)
{
    TempDir dir;
    const FrameBitmap picture = quarters(32, 32);
    const struct {
        int properties;
        int exif; // 0: no Exif item
        bool littleEndian;
        int expected;
    } cases[] = {{1, 6, true, 6}, {1, 8, false, 8}, {1, 3, true, 3},
                 {1, 0, true, 0}, {8, 6, true, 8},  {3, 6, false, 3}};
    for (const auto& c : cases) {
        const std::string path = dir.file("exif.heic");
        HeicOptions options{c.properties};
        if (c.exif != 0)
            options.exif = exif_fixtures::ExifBlock(c.littleEndian, uint16_t(c.exif));
        phone_fixtures::WriteHeic(path, picture, options);
        // Orientation 1 writes no properties: none at all is the same as upright.
        const int expected = c.expected == 0 ? 0 : c.expected;
        EXPECT_EQ(PhotoFileOrientation(path), expected)
            << "properties " << c.properties << ", Exif " << c.exif;
    }
}

TEST(PhoneOrientation, WebpExifChunk)
{
    TempDir dir;
    const FrameBitmap picture = quarters(24, 16);
    for (int orientation = 1; orientation <= 8; ++orientation)
        for (const bool little : {true, false}) {
            const std::string path = dir.file("o.webp");
            phone_fixtures::WriteWebp(
                path, picture,
                WebpOptions{orientation % 2 == 0, exif_fixtures::ExifBlock(little, orientation)});
            EXPECT_EQ(PhotoFileOrientation(path), orientation) << orientation << " " << little;
            EXPECT_EQ(ReadPhoto(path).width(), 24);
        }
    const std::string plain = dir.file("plain.webp");
    phone_fixtures::WriteWebp(plain, picture);
    EXPECT_EQ(PhotoFileOrientation(plain), 0);
}

TEST(PhoneBadFile, EndsInAMessageNamingTheFileAndTheReason)
{
    TempDir dir;
    using Kind = base::FileError::Kind;
    const std::string heic = dir.file("good.heic"), webp = dir.file("good.webp");
    phone_fixtures::WriteHeic(heic, Smooth(64, 48));
    phone_fixtures::WriteWebp(webp, Smooth(64, 48));
    const std::vector<uint8_t> heicBytes = ReadBytes(heic), webpBytes = ReadBytes(webp);
    const std::vector<uint8_t> pngBytes = [&] {
        const std::string png = dir.file("p.png");
        EncodeToFile(*FrameFromPicture(Smooth(8, 8), AV_PIX_FMT_RGB24), AV_CODEC_ID_PNG, png);
        return ReadBytes(png);
    }();
    auto cut = [](std::vector<uint8_t> bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const struct {
        std::string name;
        std::vector<uint8_t> bytes;
        Kind kind;
    } cases[] = {
        {"empty.heic", {}, Kind::NotOfType},
        {"empty.webp", {}, Kind::NotOfType},
        {"png.heic", pngBytes, Kind::NotOfType},
        {"png.webp", pngBytes, Kind::NotOfType},
        {"webp.heic", webpBytes, Kind::NotOfType},
        {"heic.webp", heicBytes, Kind::NotOfType},
        {"half.heic", cut(heicBytes, heicBytes.size() / 2), Kind::Damaged},
        {"header.heic", cut(heicBytes, 40), Kind::Damaged},
        {"half.webp", cut(webpBytes, webpBytes.size() / 2), Kind::Damaged},
        {"header.webp", cut(webpBytes, 20), Kind::Damaged},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        WriteBytes(path, c.bytes);
        EXPECT_EQ(refusal(path), c.kind) << c.name;
        EXPECT_EQ(PhotoFileOrientation(path), 0) << c.name;
    }
}

// Headers claiming huge pictures are refused from the header, before any pixel is allocated:
// beyond the pixel limit, or within it but needing more memory than a photo may take.
TEST(PhoneBadFile, HugeDimensionsAreRefusedBeforeDecoding)
{
    TempDir dir;
    const std::string heic = dir.file("huge.heic"), webp = dir.file("huge.webp");
    phone_fixtures::WriteHeic(heic, Smooth(64, 48));
    phone_fixtures::WriteWebp(webp, Smooth(64, 48), WebpOptions{true});
    const std::vector<uint8_t> heicBytes = ReadBytes(heic), webpBytes = ReadBytes(webp);
    // Where the body of each box or chunk of the type starts.
    auto bodiesOf = [](const std::vector<uint8_t>& bytes, const char* type) {
        std::vector<size_t> found;
        for (auto at = bytes.begin();
             (at = std::search(at, bytes.end(), type, type + 4)) != bytes.end(); ++at)
            found.push_back(size_t(at - bytes.begin()) + 4);
        EXPECT_FALSE(found.empty()) << type;
        return found;
    };
    for (const uint32_t side : {30000u, 10000u}) {
        // HEIF: the ispe properties (after version and flags) of the grid and its tile rewritten.
        std::vector<uint8_t> bytes = heicBytes;
        for (const size_t ispe : bodiesOf(bytes, "ispe"))
            for (size_t i : {ispe + 4, ispe + 8})
                for (int k = 0; k < 4; ++k)
                    bytes[i + size_t(k)] = uint8_t(side >> (24 - 8 * k));
        WriteBytes(heic, bytes);
        EXPECT_EQ(refusal(heic), base::FileError::Kind::TooLarge) << side;

        // WebP: the lossless header's 14-bit sides (less one), after its signature byte.
        const uint32_t webpSide = std::min(side, 16384u);
        bytes = webpBytes;
        const size_t vp8l = bodiesOf(bytes, "VP8L").front() + 4 + 1;
        const uint32_t header = (webpSide - 1) | (webpSide - 1) << 14;
        for (int k = 0; k < 4; ++k)
            bytes[vp8l + size_t(k)] = uint8_t(header >> (8 * k));
        WriteBytes(webp, bytes);
        EXPECT_EQ(refusal(webp), base::FileError::Kind::TooLarge) << webpSide;
    }
}

// A HEIF photo loaded for a frame is shrunk as it leaves the decoder: the holder keeps the full
// size, and the fitted picture is that of a full decode.
TEST(PhonePhoto, HeifLoadedForAFrameIsShrunkToTheSameFittedPicture)
{
    TempDir dir;
    // With a rotation property libheif's writer records the grid's size turned: the stored
    // size counts, 400 x 300 either way.
    for (const int orientation : {1, 6}) {
        const std::string path = dir.file("big" + std::to_string(orientation) + ".heic");
        phone_fixtures::WriteHeic(path, Smooth(400, 300), HeicOptions{orientation});
        const Photo full = ReadPhoto(path);
        ASSERT_EQ(full.width(), 400);
        for (const FitTarget target : {FitTarget{90, 60}, FitTarget{60, 90}, FitTarget{199, 151}}) {
            const std::string what = std::to_string(orientation) + " into "
                + std::to_string(target.width) + " x " + std::to_string(target.height);
            const Photo shrunk = ReadPhoto(path, target);
            EXPECT_EQ(shrunk.width(), 400) << what;
            EXPECT_EQ(shrunk.height(), 300) << what;
            EXPECT_TRUE(shrunk.reduced()) << what;
            FrameBitmap fromFull, fromShrunk;
            ScaleToFit(full, fromFull, target.width, target.height);
            ScaleToFit(shrunk, fromShrunk, target.width, target.height);
            ASSERT_EQ(fromShrunk.width(), fromFull.width()) << what;
            ASSERT_EQ(fromShrunk.height(), fromFull.height()) << what;
            EXPECT_LE(MaxDifference(fromShrunk, fromFull), 2) << what;
        }
        // A frame larger than half the photo: nothing to gain, the photo is decoded whole.
        EXPECT_FALSE(ReadPhoto(path, FitTarget{720, 576}).reduced()) << orientation;
    }
}
