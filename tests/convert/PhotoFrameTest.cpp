// A photo drawn into a disc frame: with the display fit a round object stays round on a 4:3
// television in every profile; the pixel fit is the square-pixel fit of the frame grid.

#include "convert/PhotoFrame.h"
#include "convert/OutputProfile.h"

#include "effects/StretchCopy.h"
#include "imaging/CentreRect.h"
#include "imaging/LoadPhoto.h"
#include "imaging/OrientPhoto.h"
#include "imaging/PngFile.h"
#include "imaging/ScaleToFit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace convert;
using effects::FrameBitmap;

namespace {

constexpr int kBackground = 60; // the photo's grey around the circle
constexpr int kCircle = 255;

struct Profile {
    DiscFormat format;
    TvSystem tv;
};

const Profile kProfiles[] = {
    {DiscFormat::VCD, TvSystem::NTSC},  {DiscFormat::VCD, TvSystem::PAL},
    {DiscFormat::SVCD, TvSystem::NTSC}, {DiscFormat::SVCD, TvSystem::PAL},
    {DiscFormat::DVD, TvSystem::NTSC},  {DiscFormat::DVD, TvSystem::PAL},
};

// A w x h grey photo with a white filled circle in its middle, a quarter of the shorter side
// in radius, its edge antialiased by 4 x 4 samples per pixel.
FrameBitmap circlePhoto(int w, int h)
{
    FrameBitmap b(w, h);
    const double r = std::min(w, h) / 4.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4 - w / 2.0;
                    const double dy = y + (sy + 0.5) / 4 - h / 2.0;
                    inside += dx * dx + dy * dy <= r * r;
                }
            const int v = kBackground + (kCircle - kBackground) * inside / 16;
            b.row(y)[x] = effects::Bgr(uint8_t(v), uint8_t(v), uint8_t(v));
        }
    return b;
}

// How much of the circle a pixel holds, 0..1, from its green byte.
double coverage(uint32_t pixel)
{
    return (double((pixel >> 8) & 0xff) - kBackground) / (kCircle - kBackground);
}

// The circle's width and height in frame pixels: its longest row and longest column, each
// summed from the coverage of the pixels inside the photo's rectangle, so antialiased
// edges count by the part they cover.
struct Extent {
    double columns = 0, rows = 0;
};

Extent circleExtent(const PhotoFrame& f)
{
    Extent e;
    const effects::Rect& t = f.Target;
    for (int y = t.Top; y < t.Bottom; ++y) {
        double sum = 0;
        for (int x = t.Left; x < t.Right; ++x)
            sum += coverage(f.Frame.pixel(x, y));
        e.columns = std::max(e.columns, sum);
    }
    for (int x = t.Left; x < t.Right; ++x) {
        double sum = 0;
        for (int y = t.Top; y < t.Bottom; ++y)
            sum += coverage(f.Frame.pixel(x, y));
        e.rows = std::max(e.rows, sum);
    }
    return e;
}

// Width over height of the circle as the 4:3 television shows the frame: a frame pixel is
// (4 / 3) * H / W as wide as it is high.
double shownRoundness(const PhotoFrame& f)
{
    const Extent e = circleExtent(f);
    const double pixelAspect = 4.0 / 3.0 * f.Frame.height() / f.Frame.width();
    return e.columns * pixelAspect / e.rows;
}

// The pixels outside the photo's target that are not black.
int litOutsideThePhoto(const PhotoFrame& f)
{
    const effects::Rect& t = f.Target;
    int lit = 0;
    for (int y = 0; y < f.Frame.height(); ++y)
        for (int x = 0; x < f.Frame.width(); ++x)
            if (x < t.Left || x >= t.Right || y < t.Top || y >= t.Bottom)
                lit += f.Frame.pixel(x, y) != 0;
    return lit;
}

class PhotoFrameTest : public ::testing::Test {
protected:
    PhotoFrame prepare(const std::string& path, const std::string& rotation, FitMode fit,
                       const Profile& p)
    {
        const OutputProfile& profile = SelectOutputProfile(p.format, p.tv);
        PhotoFrame frame;
        PreparePhotoFrame(path, rotation, fit, profile.FrameWidth, profile.FrameHeight, work,
                          frame);
        return frame;
    }

    std::string write(const std::string& name, const FrameBitmap& picture)
    {
        const std::string path = dir.file(name);
        imaging::WritePng(picture, path);
        return path;
    }

    testing_helpers::TempDir dir;
    imaging::Bitmap work;
};

} // namespace

TEST_F(PhotoFrameTest, CircleStaysRoundOnTheTvInEveryProfile)
{
    struct Photo {
        const char* name;
        int w, h;
        const char* rotation;
    };
    // 4:3 fills the picture, 16:9 leaves bars above and below, the turned portrait at the sides.
    const Photo photos[] = {{"four-three.png", 800, 600, ""},
                            {"wide.png", 960, 540, ""},
                            {"turned.png", 900, 500, "90"}};
    for (const Photo& ph : photos) {
        const std::string path = write(ph.name, circlePhoto(ph.w, ph.h));
        for (const Profile& p : kProfiles) {
            const PhotoFrame f = prepare(path, ph.rotation, FitMode::Display, p);
            const std::string name
                = std::string(ph.name) + " in " + SelectOutputProfile(p.format, p.tv).Name;
            EXPECT_NEAR(shownRoundness(f), 1.0, 0.01) << name;
            EXPECT_EQ(f.Fitted.width(), f.Target.width()) << name;
            EXPECT_EQ(f.Fitted.height(), f.Target.height()) << name;
            EXPECT_EQ(litOutsideThePhoto(f), 0) << name;
            // The photo's own grey reaches the target's corners: no black edge inside it.
            const effects::Rect& t = f.Target;
            EXPECT_NEAR(coverage(f.Frame.pixel(t.Left, t.Top)), 0.0, 0.02) << name;
            EXPECT_NEAR(coverage(f.Frame.pixel(t.Right - 1, t.Bottom - 1)), 0.0, 0.02) << name;
        }
    }
}

TEST_F(PhotoFrameTest, PixelFitDistortsByThePixelShapeOfEachProfile)
{
    // The square-pixel fit is off on the TV by the pixel aspect 4 H / (3 W): that is what the
    // display fit mends. The figures are printed for comparison with the display fit.
    const std::string path = write("circle.png", circlePhoto(800, 600));
    const double pixelAspect[]
        = {4.0 * 240 / (3 * 352), 4.0 * 288 / (3 * 352), 4.0 * 480 / (3 * 480),
           4.0 * 576 / (3 * 480), 4.0 * 480 / (3 * 720), 4.0 * 576 / (3 * 720)};
    for (size_t i = 0; i < std::size(kProfiles); ++i) {
        const char* name = SelectOutputProfile(kProfiles[i].format, kProfiles[i].tv).Name;
        const double pixels = shownRoundness(prepare(path, "", FitMode::Pixels, kProfiles[i]));
        const double display = shownRoundness(prepare(path, "", FitMode::Display, kProfiles[i]));
        std::printf("%-9s roundness error: pixels %+6.2f %%, display %+6.2f %%\n", name,
                    (pixels - 1) * 100, (display - 1) * 100);
        EXPECT_NEAR(pixels, pixelAspect[i], 0.01) << name;
    }
}

TEST_F(PhotoFrameTest, PixelFitIsTheSquarePixelFitOfTheFrameGrid)
{
    // The pixel fit draws exactly what fitting the turned photo to the frame's pixels and
    // centring it gives, so earlier conversions come out the same.
    const std::string wide = write("wide.png", circlePhoto(333, 150));
    const std::string tall = write("tall.png", circlePhoto(90, 200));
    for (const auto& [path, rotation] :
         {std::pair{wide, ""}, std::pair{wide, "-90"}, std::pair{tall, ""}, std::pair{tall, "180"}})
        for (const Profile& p : kProfiles) {
            const OutputProfile& profile = SelectOutputProfile(p.format, p.tv);
            const int W = profile.FrameWidth, H = profile.FrameHeight;
            imaging::Photo photo = imaging::ReadPhoto(path);
            if (*rotation)
                imaging::OrientPhoto(photo, rotation, work);
            FrameBitmap fitted;
            imaging::ScaleToFit(photo, fitted, W, H);
            const effects::Rect source{0, 0, fitted.width(), fitted.height()};
            const effects::Rect target = imaging::CentreRect(source, {0, 0, W, H});
            FrameBitmap expected(W, H, 0);
            effects::StretchCopy(expected, target, fitted, source);

            const PhotoFrame f = prepare(path, rotation, FitMode::Pixels, p);
            EXPECT_EQ(f.Target, target) << profile.Name << " " << path << " " << rotation;
            EXPECT_TRUE(f.Frame == expected) << profile.Name << " " << path << " " << rotation;
        }
}

TEST_F(PhotoFrameTest, ReusedFrameIsClearedForTheNextPhoto)
{
    // The conversion reuses one PhotoFrame: a narrower photo after a full one leaves no
    // trace of the first in its bars.
    const std::string full = write("full.png", FrameBitmap(640, 480, 0xffffff));
    const std::string narrow = write("narrow.png", FrameBitmap(100, 480, 0x00ff00));
    PhotoFrame f;
    PreparePhotoFrame(full, "", FitMode::Display, 720, 480, work, f);
    EXPECT_EQ(f.Frame.pixel(0, 0), 0xffffffu);
    PreparePhotoFrame(narrow, "", FitMode::Display, 720, 480, work, f);
    // 100 display columns are 112.5, rounded to 113 frame columns.
    EXPECT_EQ(f.Target, (effects::Rect{303, 0, 416, 480}));
    EXPECT_EQ(f.Placement.DisplayTarget, (effects::Rect{270, 0, 370, 480}));
    EXPECT_EQ(litOutsideThePhoto(f), 0);
    EXPECT_EQ(f.Frame.pixel(303, 0), 0x00ff00u);
    EXPECT_EQ(f.Frame.pixel(415, 479), 0x00ff00u);
}
