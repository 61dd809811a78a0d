/*
 * Checks that effect 118 replaces each of the three low bytes of every Display pixel with the
 * truncated integer blend (d * (100 - Progress) + i * Progress) / 100 of the Display and Image
 * bytes, and leaves the top byte of the Display untouched. Scrambled bitmaps test many widths and
 * progress values. A 256 x 256 grid tests every pair of byte values at every progress, and a
 * shared helper checks tiny bitmaps.
 */
#include "EffectChecks.h"

#include "effects/EffectTable.h"

#include <gtest/gtest.h>

using namespace effects;
using namespace testing_helpers;

namespace {

// Pixels with all four bytes scrambled, the fourth one included.
FrameBitmap Scrambled(int w, int h, uint32_t salt)
{
    FrameBitmap b(w, h);
    // A multiplicative hash of the salt seeds a linear congruential sequence. Each pixel takes the
    // next state xored with itself shifted right 13, so the top byte varies too.
    uint32_t v = salt * 2654435761u + 12345u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v = v * 1664525u + 1013904223u;
            b.row(y)[x] = v ^ (v >> 13);
        }
    return b;
}

} // namespace

TEST(Fade, HalfwayFromBlackToWhiteIs127AndTheFourthByteStays)
{
    FrameBitmap display(3, 2, 0xAB000000u);
    const FrameBitmap image(3, 2, 0x12FFFFFFu);
    // For each colour byte, (0 * 50 + 255 * 50) / 100 = 127, or 0x7F; the top byte 0xAB comes from
    // the Display, not from the Image's 0x12.
    EffectTable[118].Proc(display, image, {0, 0, 3, 2}, 10, 50);
    EXPECT_TRUE(display == FrameBitmap(3, 2, 0xAB7F7F7Fu));
}

TEST(Fade, EveryColourByteIsTheIntegerBlend)
{
    // Widths that leave every remainder after whole vectors.
    for (int w : {1, 2, 3, 5, 7, 8, 9, 17, 33, 720})
        for (int progress : {0, 1, 33, 50, 67, 99, 100}) {
            const int h = w == 720 ? 4 : 3;
            const FrameBitmap before = Scrambled(w, h, uint32_t(w));
            // Different salts keep the Image from matching the Display.
            const FrameBitmap image = Scrambled(w, h, uint32_t(w + 1000));
            FrameBitmap display = before;
            EffectTable[118].Proc(display, image, {0, 0, w, h}, 10, progress);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint32_t want = before.pixel(x, y) & 0xFF000000u;
                    for (int shift : {0, 8, 16}) {
                        const uint32_t d = (before.pixel(x, y) >> shift) & 0xFF;
                        const uint32_t i = (image.pixel(x, y) >> shift) & 0xFF;
                        // The division truncates: d = 200 and i = 100 at Progress 33 give (200 *
                        // 67 + 100 * 33) / 100 = 167.
                        want |= ((d * (100 - progress) + i * progress) / 100) << shift;
                    }
                    ASSERT_EQ(display.pixel(x, y), want)
                        << w << " wide, progress " << progress << ", pixel " << At(x, y);
                }
            // At 0 the formula gives d itself, so the whole bitmap, top byte included, must be
            // unchanged.
            if (progress == 0) {
                EXPECT_TRUE(display == before);
            }
        }
}

TEST(Fade, EveryPairOfBytesAtEveryProgress)
{
    // Display bytes x (and a marked fourth byte), Image bytes y: all 65536 pairs, the three
    // colour bytes differing so that a swapped channel shows.
    FrameBitmap before(256, 256), image(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            before.setPixel(x, y,
                            0xA5000000u | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x));
            image.setPixel(x, y,
                           0x3C000000u | uint32_t(y) << 16 | uint32_t(y) << 8 | uint32_t(255 - y));
        }
    for (int progress = 0; progress <= 100; ++progress) {
        FrameBitmap display = before;
        EffectTable[118].Proc(display, image, {0, 0, 256, 256}, 10, progress);
        auto mix = [progress](int d, int i) {
            return uint32_t((d * (100 - progress) + i * progress) / 100);
        };
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const uint32_t want
                    = 0xA5000000u | mix(x, y) << 16 | mix(255 - x, y) << 8 | mix(x, 255 - y);
                ASSERT_EQ(display.pixel(x, y), want) << "progress " << progress << ", " << At(x, y);
            }
    }
}

TEST(Fade, TinyBitmapsAndAnyStepEndOnTheImage)
{
    ExpectTinyBitmapsEndOnTheImage({118});
}
