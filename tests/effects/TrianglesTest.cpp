// The triangles of the diagonal, starburst and triangular-shred effects.

#include "TestBitmaps.h"

#include "effects/Triangles.h"

#include <gtest/gtest.h>

using namespace effects;
using testing_helpers::Picture;

TEST(Triangles, CornersInAnyOrderGiveTheSameRegion)
{
    const Region a = TriangleRegion(8, 6, 0, 0, 8, 0, 0, 6);
    EXPECT_EQ(Picture(a), Picture(TriangleRegion(8, 6, 0, 6, 8, 0, 0, 0)));
    EXPECT_EQ(a.area(), 24); // half of 8 x 6, no centre on the hypotenuse
    EXPECT_TRUE(TriangleRegion(8, 6, 3, 3, 3, 3, 3, 3).isEmpty());
    EXPECT_TRUE(TriangleRegion(8, 6, 0, 6, 0, 0, 0, 6).isEmpty());

    Region two(8, 6);
    AddTriangle(two, 0, 0, 8, 0, 0, 6);
    AddTriangle(two, 8, 6, 8, 0, 0, 6);
    EXPECT_EQ(two.area(), 48); // the two halves of the rectangle share no pixel, miss none
}

TEST(Triangles, CornerTriangleMatchesTheGeneralPolygon)
{
    // The shred's fast right triangles must give exactly the pixels of the polygon scan,
    // including clipped ones, thin ones and legs of every parity.
    struct Case {
        int32_t left, top, across, down;
    };
    const Case cases[] = {
        {0, 0, 18, 12}, {3, 2, 7, 5},  {-9, -6, 18, 12}, {15, 14, 18, 12}, {2, 2, 1, 1},
        {2, 2, 1, 9},   {2, 2, 9, 1},  {5, 5, 0, 6},     {5, 5, 6, 0},     {-40, -30, 80, 60},
        {1, 0, 2, 19},  {0, 1, 23, 2}, {4, 3, 13, 13},   {30, 3, 4, 4},    {-5, 3, 4, 4},
    };
    for (const Case& c : cases) {
        Region fast(24, 20), general(24, 20);
        AddCornerTriangle(fast, c.left, c.top, c.across, c.down);
        AddTriangle(general, c.left, c.top, c.left + c.across, c.top, c.left, c.top + c.down);
        EXPECT_EQ(Picture(fast), Picture(general))
            << c.left << ", " << c.top << ", " << c.across << " x " << c.down;
    }
    // Every size of leg up to 40 x 40 at one place.
    for (int32_t a = 0; a <= 40; ++a)
        for (int32_t b = 0; b <= 40; ++b) {
            Region fast(48, 48), general(48, 48);
            AddCornerTriangle(fast, 3, 2, a, b);
            AddTriangle(general, 3, 2, 3 + a, 2, 3, 2 + b);
            ASSERT_EQ(Picture(fast), Picture(general)) << a << " x " << b;
        }
}
