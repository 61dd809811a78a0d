/*
 * Checks OrientPhoto against a reference rotation: a whole-number rotation text turns the photo by
 * a set number of anticlockwise quarter turns and leaves it as a bitmap, an empty text changes
 * nothing, and any other text throws before the photo or the work bitmap is touched.
 */
#include "PhotoFixtures.h"

#include "imaging/OrientPhoto.h"

#include <gtest/gtest.h>

using namespace imaging;
using effects::FrameBitmap;

namespace {

// The picture turned anticlockwise by quarter turns, pixel by pixel.
FrameBitmap turned(const FrameBitmap& p, int turns)
{
    FrameBitmap out = p;
    for (int t = 0; t < turns; ++t) {
        // Each turn swaps the sides: pixel (c, r) of the new picture comes from (width - 1 - r, c)
        // of the old one, so for a 7 x 4 picture the new top-left pixel is the old top-right
        // corner.
        FrameBitmap next(out.height(), out.width());
        for (int r = 0; r < next.height(); ++r)
            for (int c = 0; c < next.width(); ++c)
                next.setPixel(c, r, out.pixel(out.width() - 1 - r, c));
        out = next;
    }
    return out;
}

} // namespace

TEST(OrientPhoto, TurnsByTheRotationText)
{
    struct Case {
        const char* text;
        int turns;
    };
    // "270" and "-180" are expected to leave the pixels unturned, and a leading sign or space
    // still counts as a number.
    const Case cases[] = {{"-90", 1}, {"90", 3},   {"180", 2}, {"0", 0},
                          {"270", 0}, {"-180", 0}, {"+90", 3}, {" 90", 3}};
    const FrameBitmap picture = photo_fixtures::Distinct(7, 4);
    for (const Case& c : cases) {
        Photo photo(PhotoType::Jpeg, picture);
        Bitmap work;
        OrientPhoto(photo, c.text, work);
        EXPECT_EQ(photo.pixels(), turned(picture, c.turns)) << "'" << c.text << "'";
        EXPECT_EQ(photo.width(), c.turns % 2 ? 4 : 7);
        // Any whole number sends the picture through the work bitmap.
        EXPECT_EQ(photo.type(), PhotoType::Bitmap);
        EXPECT_EQ(work.width(), photo.width());
    }
}

TEST(OrientPhoto, EmptyTextLeavesEverythingAlone)
{
    const FrameBitmap picture = photo_fixtures::Distinct(7, 4);
    Photo photo(PhotoType::Gif, picture);
    Bitmap work(2, 2, PixelFormat::Indexed8);
    OrientPhoto(photo, "", work);
    EXPECT_EQ(photo.type(), PhotoType::Gif);
    EXPECT_EQ(photo.pixels(), picture);
    EXPECT_EQ(work.width(), 2);
    EXPECT_EQ(work.format(), PixelFormat::Indexed8);
}

TEST(OrientPhoto, TextsThatAreNotWholeNumbersFailBeforeAnythingChanges)
{
    const FrameBitmap picture = photo_fixtures::Distinct(7, 4);
    for (const char* text :
         {"abc", "90.0", "9 0", "90 ", "-", "+", " ", "0x5A", "4294967386", "2147483648"}) {
        Photo photo(PhotoType::Png, picture);
        Bitmap work(2, 2, PixelFormat::Indexed8);
        try {
            OrientPhoto(photo, text, work);
            ADD_FAILURE() << "'" << text << "' was taken as a number";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' 并非有效的整数值");
        }
        EXPECT_EQ(photo.type(), PhotoType::Png);
        EXPECT_EQ(photo.pixels(), picture);
        EXPECT_EQ(work.width(), 2);
    }
}
