// Photos stored sideways, upside down or mirrored, as cameras store them with an EXIF
// orientation (HEIF: rotation and mirror properties): added to the photo list with the orientation
// reader, then turned and fitted as the conversion does it.

#include "convert/PhotoFrame.h"
#include "document/PhotoList.h"
#include "imaging/ExifOrientation.h"
#include "imaging/PngFile.h"
#include "tests/imaging/ExifFixtures.h"
#include "tests/imaging/PhoneFixtures.h"
#include "tests/imaging/PhotoFixtures.h"

#include <gtest/gtest.h>

namespace {

using effects::FrameBitmap;
using photo_fixtures::TempDir;

constexpr uint32_t kRed = 0xE01010, kGreen = 0x10E010, kGrey = 0x808080;

// The scene: 64 x 48, a red band along the top, a green band down the left side below it.
FrameBitmap scene()
{
    FrameBitmap picture(64, 48, kGrey);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (y < 12)
                picture.setPixel(x, y, kRed);
            else if (x < 12)
                picture.setPixel(x, y, kGreen);
    return picture;
}

enum class Colour { Red, Green, Grey, Other };

Colour colourAt(const FrameBitmap& picture, double fx, double fy)
{
    const uint32_t p = picture.pixel(int(fx * picture.width()), int(fy * picture.height()));
    const int r = photo_fixtures::Red(p), g = photo_fixtures::Green(p), b = photo_fixtures::Blue(p);
    if (r > 170 && g < 70 && b < 70)
        return Colour::Red;
    if (g > 170 && r < 70 && b < 70)
        return Colour::Green;
    if (std::abs(r - 128) < 30 && std::abs(g - 128) < 30 && std::abs(b - 128) < 30)
        return Colour::Grey;
    return Colour::Other;
}

// The stored picture for the orientation as a file of the kind, its EXIF data in it.
std::string photoFile(const TempDir& dir, const std::string& kind, int orientation)
{
    const FrameBitmap stored = exif_fixtures::StoredForOrientation(scene(), orientation);
    const std::string path = dir.file("o" + std::to_string(orientation) + "." + kind);
    const bool little = orientation % 2 == 1;
    if (kind == "heic") { // rotation and mirror properties, no EXIF
        phone_fixtures::WriteHeic(path, stored, phone_fixtures::HeicOptions{orientation});
    } else if (kind == "webp") {
        phone_fixtures::WriteWebp(
            path, stored,
            phone_fixtures::WebpOptions{little, exif_fixtures::ExifBlock(little, orientation)});
    } else if (kind == "tif") {
        photo_fixtures::TiffLayout layout;
        layout.orientation = uint16_t(orientation);
        photo_fixtures::WriteTiff(path, stored, layout);
    } else if (kind == "png") {
        imaging::WritePng(stored, path);
        exif_fixtures::WriteFileBytes(
            path,
            exif_fixtures::WithExifChunk(exif_fixtures::ReadFileBytes(path),
                                         exif_fixtures::ExifBlock(little, orientation)));
    } else {
        photo_fixtures::EncodeToFile(*photo_fixtures::FrameFromPicture(stored, AV_PIX_FMT_YUVJ444P),
                                     AV_CODEC_ID_MJPEG, path);
        exif_fixtures::WriteFileBytes(
            path,
            exif_fixtures::WithExifSegment(exif_fixtures::ReadFileBytes(path),
                                           exif_fixtures::ExifBlock(little, orientation)));
    }
    return path;
}

} // namespace

TEST(ExifUpright, AddedPhotosShowTheirTopUpInTheFrame)
{
    TempDir dir;
    for (const std::string kind : {"jpg", "png", "tif", "heic", "webp"}) {
        std::vector<std::string> paths;
        for (int orientation = 1; orientation <= 8; ++orientation)
            paths.push_back(photoFile(dir, kind, orientation));
        document::PhotoList list;
        ASSERT_EQ(list.AddFiles(paths, imaging::ExifRotationText), 8u);

        for (int orientation = 1; orientation <= 8; ++orientation) {
            const std::string what = kind + " orientation " + std::to_string(orientation);
            const std::string& rotation = list[size_t(orientation - 1)].RotationText;
            imaging::Bitmap work;
            convert::PhotoFrame frame;
            convert::PreparePhotoFrame(paths[size_t(orientation - 1)], rotation,
                                       convert::FitMode::Display, 352, 240, work, frame);
            const FrameBitmap& shown = frame.Fitted;
            EXPECT_GT(shown.width(), shown.height()) << what;
            EXPECT_EQ(colourAt(shown, 0.5, 0.05), Colour::Red) << what;
            EXPECT_EQ(colourAt(shown, 0.5, 0.95), Colour::Grey) << what;
            // 2, 4, 5 and 7 are mirror images of the scene: turned top up, they stay mirrored.
            const bool mirrored
                = orientation == 2 || orientation == 4 || orientation == 5 || orientation == 7;
            EXPECT_EQ(colourAt(shown, 0.05, 0.6), mirrored ? Colour::Grey : Colour::Green) << what;
            EXPECT_EQ(colourAt(shown, 0.95, 0.6), mirrored ? Colour::Green : Colour::Grey) << what;
        }
    }
}

TEST(ExifUpright, WithoutTheReaderASidewaysPhotoStaysSideways)
{
    TempDir dir;
    const std::string path = photoFile(dir, "jpg", 6);
    document::PhotoList list;
    list.AddFiles({path});
    ASSERT_EQ(list[0].RotationText, "");
    imaging::Bitmap work;
    convert::PhotoFrame frame;
    convert::PreparePhotoFrame(path, list[0].RotationText, convert::FitMode::Display, 352, 240,
                               work, frame);
    EXPECT_LT(frame.Fitted.width(), frame.Fitted.height());
    // The scene's top is on the left: a clockwise turn ("90") would bring it up.
    EXPECT_EQ(colourAt(frame.Fitted, 0.05, 0.5), Colour::Red);
}
