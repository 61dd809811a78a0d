#include "TestBitmaps.h"

#include "effects/RegionShapes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effects;
using testing_helpers::Picture;

TEST(RegionRect, EdgesAndSwappedCorners)
{
    EXPECT_EQ(Picture(RectRegion(5, 3, 1, 0, 3, 2)), ".##..\n.##..\n.....\n");
    EXPECT_EQ(Picture(RectRegion(5, 3, 3, 2, 1, 0)), ".##..\n.##..\n.....\n");
    EXPECT_TRUE(RectRegion(5, 3, 2, 0, 2, 3).isEmpty());
    EXPECT_TRUE(RectRegion(5, 3, 0, 1, 5, 1).isEmpty());
    EXPECT_EQ(RectRegion(5, 3, -100, -100, 100, 100).area(), 15);
}

TEST(RegionCombine, UnionIntersectionExclusiveOr)
{
    Region a = RectRegion(6, 2, 0, 0, 4, 2);
    Region b = RectRegion(6, 2, 2, 0, 6, 1);

    Region u = a;
    u.unite(b);
    EXPECT_EQ(Picture(u), "######\n####..\n");

    Region i = a;
    i.intersect(b);
    EXPECT_EQ(Picture(i), "..##..\n......\n");

    Region x = a;
    x.exclusiveOr(b);
    EXPECT_EQ(Picture(x), "##..##\n####..\n");

    // Exclusive-or with itself leaves nothing; with the whole area it inverts.
    Region self = a;
    self.exclusiveOr(a);
    EXPECT_TRUE(self.isEmpty());
    Region inv = RectRegion(6, 2, 0, 0, 6, 2);
    inv.exclusiveOr(b);
    EXPECT_EQ(Picture(inv), "##....\n######\n");
}

TEST(RegionCombine, ManyOverlappingSpansMerge)
{
    Region r(10, 1);
    r.addSpan(0, 5, 7);
    r.addSpan(0, 0, 2);
    r.addSpan(0, 1, 3);
    r.addSpan(0, 3, 4); // touches [1, 3): merges into [0, 4)
    r.addSpan(0, 6, 9);
    ASSERT_EQ(r.rowSpans(0).size(), 2u);
    EXPECT_EQ(r.rowSpans(0)[0], (Span{0, 4}));
    EXPECT_EQ(r.rowSpans(0)[1], (Span{5, 9}));
    EXPECT_EQ(r.area(), 8);
}

TEST(RegionPolygon, RightTriangleExcludesRightAndBottom)
{
    // Triangle (0,0), (4,0), (0,4): row y keeps pixels whose centres x + 1/2 < 4 - (y + 1/2);
    // centres on the hypotenuse (3.5 on row 0, 0.5 on row 3) lie on its right: excluded.
    const Point tri[] = {{0, 0}, {4, 0}, {0, 4}};
    EXPECT_EQ(Picture(PolygonRegion(5, 5, tri, 3)),
              "###..\n"
              "##...\n"
              "#....\n"
              ".....\n"
              ".....\n");
    EXPECT_EQ(PolygonRegion(5, 5, tri, 3).area(), 6);
    // Its mirror image (4,0), (4,4), (0,4): centres on the hypotenuse are now on its left.
    const Point mirrored[] = {{4, 0}, {4, 4}, {0, 4}};
    EXPECT_EQ(Picture(PolygonRegion(5, 5, mirrored, 3)),
              "...#.\n"
              "..##.\n"
              ".###.\n"
              "####.\n"
              ".....\n");
    // The two halves of the square share no pixel and miss none.
    Region both = PolygonRegion(5, 5, tri, 3);
    Region other = PolygonRegion(5, 5, mirrored, 3);
    Region overlap = both;
    overlap.intersect(other);
    EXPECT_TRUE(overlap.isEmpty());
    both.unite(other);
    EXPECT_EQ(both.area(), 16);
}

TEST(RegionPolygon, AxisAlignedSquareMatchesRectangle)
{
    const Point square[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}};
    EXPECT_EQ(Picture(PolygonRegion(5, 4, square, 4)), Picture(RectRegion(5, 4, 1, 1, 4, 3)));
    // Same square traced the other way round: the winding rule does not care.
    const Point reversed[] = {{1, 1}, {1, 3}, {4, 3}, {4, 1}};
    EXPECT_EQ(Picture(PolygonRegion(5, 4, reversed, 4)), Picture(RectRegion(5, 4, 1, 1, 4, 3)));
}

TEST(RegionPolygon, NonZeroWindingFillsOverlapOfSelfCrossingOutline)
{
    // A pentagram's centre is wound twice: non-zero winding fills it (even-odd would not).
    const Point star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    Region r = PolygonRegion(21, 20, star, 5);
    EXPECT_TRUE(r.contains(10, 10));
    EXPECT_TRUE(r.contains(10, 2));
    EXPECT_FALSE(r.contains(0, 18));
}

TEST(RegionPolygon, DegenerateAndOutsideShapesAreEmpty)
{
    const Point line[] = {{0, 0}, {4, 4}, {0, 0}};
    EXPECT_TRUE(PolygonRegion(5, 5, line, 3).isEmpty());
    const Point point[] = {{2, 2}, {2, 2}, {2, 2}};
    EXPECT_TRUE(PolygonRegion(5, 5, point, 3).isEmpty());
    const Point outside[] = {{10, 10}, {20, 10}, {10, 20}};
    EXPECT_TRUE(PolygonRegion(5, 5, outside, 3).isEmpty());
    // Far outside coordinates are clipped, not overflowed.
    const Point huge[]
        = {{-100000, -100000}, {100000, -100000}, {100000, 100000}, {-100000, 100000}};
    EXPECT_EQ(PolygonRegion(5, 5, huge, 4).area(), 25);
}

TEST(RegionRoundRect, SmallCornersCountedByHand)
{
    // 6 x 6 with a 4 x 4 corner ellipse (radius 2): the corner pixel centre (0.5, 0.5) lies
    // 1.5 from the ellipse centre on both axes, outside; (1.5, 0.5) is at (0.5, 1.5): inside.
    EXPECT_EQ(Picture(RoundRectRegion(6, 6, 0, 0, 6, 6, 4, 4)),
              ".####.\n"
              "######\n"
              "######\n"
              "######\n"
              "######\n"
              ".####.\n");
}

TEST(RegionRoundRect, EllipseLimitedToRectangleAndTinyEllipseIsPlain)
{
    // An ellipse larger than the rectangle is limited to it: 4 x 4 with ellipse 100 x 100 is
    // the inscribed circle of radius 2.
    EXPECT_EQ(Picture(RoundRectRegion(4, 4, 0, 0, 4, 4, 100, 100)),
              Picture(RoundRectRegion(4, 4, 0, 0, 4, 4, 4, 4)));
    EXPECT_EQ(Picture(RoundRectRegion(4, 4, 0, 0, 4, 4, 4, 4)),
              ".##.\n"
              "####\n"
              "####\n"
              ".##.\n");
    // Under 2 pixels in either direction: a plain rectangle.
    EXPECT_EQ(Picture(RoundRectRegion(4, 3, 0, 0, 4, 3, 1, 8)),
              Picture(RectRegion(4, 3, 0, 0, 4, 3)));
    // Swapped corners, right and bottom edges excluded.
    EXPECT_EQ(Picture(RoundRectRegion(5, 3, 4, 2, 1, 0, 0, 0)),
              Picture(RectRegion(5, 3, 1, 0, 4, 2)));
    EXPECT_TRUE(RoundRectRegion(5, 3, 2, 0, 2, 3, 4, 4).isEmpty());
}

TEST(RegionRoundRect, HugeShapeIsClippedToTheArea)
{
    // The curved reveal at progress 100 on a 7 x 5 frame: the corner lies beyond the frame.
    Region r = RoundRectRegion(7, 5, -14, -10, 14, 10, 14, 10);
    EXPECT_EQ(r.area(), 35);
}
