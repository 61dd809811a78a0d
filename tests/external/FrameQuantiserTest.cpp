// The quantiser choice of DVD and SVCD video, against a simple model encoder: an I-frame
// costs its picture's complexity over the scale, a P-frame of a held picture costs what it
// refines, one of a transition its complexity over the scale.

#include "external/FrameQuantiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using mcl::FrameQuantiser;
using mcl::QuantiserLimits;

namespace {

constexpr int kScale[29] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 14, 16, 18, 20,
                            22, 24, 28, 32, 36, 40, 44, 48, 52, 56, 64, 72, 80, 88};

QuantiserLimits dvd()
{
    return {.framesPerSecond = 30000.0 / 1001,
            .targetRate = 6000000,
            .minimumRate = 2500000,
            .maximumRate = 8000000,
            .bufferBits = 1835008,
            .gopLength = 18,
            .floor = 1,
            .intraBufferUse = 0.9};
}

// The model encoder: complexity is bits times scale of a picture coded from scratch.
struct ModelEncoder {
    double complexity;
    double codedScale = 1e9; // the finest scale the held picture has reached

    int64_t code(const FrameQuantiser::Choice& c, bool held)
    {
        const double scale = kScale[c.quantiser];
        if (c.intra || !held) {
            codedScale = c.intra ? 1.4 * scale : scale;
            return int64_t(complexity / scale);
        }
        if (scale >= codedScale)
            return 2300; // a held P-frame with nothing to refine
        const double bits = 0.5 * complexity * (1 / scale - 1 / codedScale);
        codedScale = scale;
        return int64_t(bits);
    }
};

TEST(FrameQuantiser, GroupsOpenEveryGroupLengthAndOnRequest)
{
    FrameQuantiser q(dvd());
    ModelEncoder model{4e6};
    std::vector<int> intra;
    for (int n = 0; n < 60; ++n) {
        const FrameQuantiser::Choice c = q.choose(n > 0, n == 25 || n == 26);
        EXPECT_GE(c.quantiser, 1);
        EXPECT_LE(c.quantiser, 28);
        if (c.intra)
            intra.push_back(n);
        q.coded(model.code(c, n > 0), c.quantiser);
    }
    EXPECT_EQ(intra, (std::vector<int>{0, 18, 25, 26, 44}));
}

// A held busy photo: each group's I-frame fits the buffer; the P-frames code nothing while
// the buffer refills, and once it is full they refine the picture instead of leaving the
// minimum rate to stuffing; a group costs no more than the buffer refilled at the maximum rate.
TEST(FrameQuantiser, HeldPhotoFitsTheBufferAndTakesTheForcedBits)
{
    const QuantiserLimits limits = dvd();
    const double minimum = double(limits.minimumRate) / limits.framesPerSecond;
    const double maximum = double(limits.maximumRate) / limits.framesPerSecond;
    for (const double complexity : {2e6, 6e6, 2e7}) {
        FrameQuantiser q(limits);
        ModelEncoder model{complexity};
        double stuffed = 0, coded = 0, groupBits = 0;
        for (int n = 0; n < 6 * limits.gopLength; ++n) {
            const double fill = q.bufferFill();
            const FrameQuantiser::Choice c = q.choose(n > 0, false);
            const int64_t bits = model.code(c, n > 0);
            // The first frame opens no held group: the model does not know the picture yet
            // (the encoder itself raises the quantiser of a frame that does not fit).
            if (n < limits.gopLength)
                groupBits = stuffed = coded = 0;
            if (c.intra && n > 0) {
                EXPECT_LE(bits, 0.9 * fill) << complexity << " frame " << n;
                if (n >= 2 * limits.gopLength) {
                    EXPECT_LE(groupBits, limits.gopLength * maximum + 1) << complexity;
                }
                groupBits = 0;
            } else if (!c.intra && fill + minimum < limits.bufferBits) {
                EXPECT_EQ(c.quantiser, 28) << complexity << " frame " << n;
            }
            groupBits += double(bits);
            coded += double(bits);
            stuffed += std::max(0.0, fill - double(bits) + minimum - limits.bufferBits);
            q.coded(bits, c.quantiser);
        }
        // Left alone the P-frames would stuff nearly all the minimum rate; a picture refined
        // to the finest scale cannot take all of it.
        EXPECT_LT(stuffed, 0.4 * (stuffed + coded)) << complexity;
    }
}

// Changing pictures settle near the target rate, their scale moving step by step (to the
// non-linear code at or above a third coarser).
TEST(FrameQuantiser, TransitionsSettleNearTheTargetRate)
{
    const QuantiserLimits limits = dvd();
    const double target = double(limits.targetRate) / limits.framesPerSecond;
    for (const double complexity : {1e6, 4e6, 1.6e7}) {
        FrameQuantiser q(limits);
        ModelEncoder model{complexity};
        double bits = 0;
        int lastScale = 0;
        for (int n = 0; n < 90; ++n) {
            const FrameQuantiser::Choice c = q.choose(false, false);
            const int64_t b = model.code(c, false);
            if (n >= 45 && !c.intra)
                bits += double(b);
            if (!c.intra) {
                if (lastScale > 0) {
                    EXPECT_LE(kScale[c.quantiser], lastScale * 3 / 2 + 2) << complexity << n;
                }
                lastScale = kScale[c.quantiser];
            }
            q.coded(b, c.quantiser);
        }
        const double perFrame = bits / 42; // 45 frames, three of them I-frames
        EXPECT_NEAR(perFrame / target, 1.0, 0.3) << complexity;
    }
}

// The model encoder of a held photo refined band by band: each row of macroblocks has its
// complexity (bits times scale coded from scratch); a row is as far from the photo (its
// residual) as the scale it was last coded at, which an I-frame's weighted matrix makes 1.4
// times coarser.
struct BandModel {
    std::vector<double> complexity;
    std::vector<double> codedScale = std::vector<double>(complexity.size(), 1e9);
    std::vector<char> lastRefined = std::vector<char>(complexity.size(), 0);

    std::vector<double> residual() const
    {
        std::vector<double> r;
        for (size_t i = 0; i < complexity.size(); ++i)
            r.push_back(complexity[i] * std::min(codedScale[i], 100.0) / 1e4);
        return r;
    }

    // As the encoder is given it: a band frame refines its band and again the rows the
    // frame before refined (the decoded picture it is made of does not show them yet).
    int64_t code(const FrameQuantiser::Choice& c)
    {
        const double scale = kScale[c.quantiser];
        double bits = 0;
        std::vector<char> refined(complexity.size(), 0);
        for (size_t i = 0; i < complexity.size(); ++i) {
            const bool inBand = int(i) >= c.bandFirst && int(i) < c.bandFirst + c.bandRows;
            if (c.intra) {
                bits += complexity[i] / scale;
                codedScale[i] = 1.4 * scale;
            } else if (c.bandRows > 0 && (inBand || lastRefined[i]) && scale < codedScale[i]) {
                bits += 0.5 * complexity[i] * (1 / scale - 1 / codedScale[i]);
                codedScale[i] = scale;
                refined[i] = 1;
            }
        }
        lastRefined = refined;
        return int64_t(bits) + (c.intra ? 0 : 2300);
    }
};

// A held busy photo (calm sky above, detail below): once the buffer is full each P-frame
// refines the band of rows after the last one, sweep after sweep, so the minimum rate's
// bits go into the picture, not stuffing, and apart from its I-frames the file grows at the
// minimum rate. A band the encoder could not be given is refined by the next frame.
TEST(FrameQuantiser, HeldPhotoIsRefinedBandByBand)
{
    QuantiserLimits limits = dvd();
    limits.heldIntraScale = 3;
    limits.macroblockRows = 30;
    const double minimum = double(limits.minimumRate) / limits.framesPerSecond;
    BandModel model{std::vector<double>(30, 2e5)};
    for (int row = 0; row < 10; ++row)
        model.complexity[size_t(row)] = 2e4;
    FrameQuantiser q(limits);
    const int refused = 4 * limits.gopLength + 10;
    double stuffed = 0, coded = 0, intraBits = 0;
    int bands = 0, frames = 0, sweepCode = 28, finestInGroup = 28;
    std::vector<char> refined(30, 0);
    bool refusedSeen = false;
    for (int n = 0; n < 10 * limits.gopLength; ++n) {
        const double fill = q.bufferFill();
        const std::vector<double> residual = model.residual();
        FrameQuantiser::Choice c = q.choose(n > 0, false, residual);
        if (c.intra) {
            if (n > 0) {
                EXPECT_EQ(kScale[c.quantiser], 3) << "frame " << n;
            }
            if (n > limits.gopLength) {
                EXPECT_LT(finestInGroup, 3) << "group before frame " << n;
            }
            sweepCode = finestInGroup = c.quantiser;
            refined.assign(30, 0);
        }
        if (c.bandRows > 0) {
            // Within a group the scale only gets finer; at one scale the bands cover rows not
            // yet refined at it (at the finest scale a sweep may start over).
            EXPECT_LE(c.quantiser, sweepCode) << "frame " << n;
            EXPECT_GE(c.bandFirst, 0);
            EXPECT_LE(c.bandFirst + c.bandRows, 30);
            const bool overlaps = std::any_of(refined.begin() + c.bandFirst,
                                              refined.begin() + c.bandFirst + c.bandRows,
                                              [](char r) { return r != 0; });
            if (c.quantiser < sweepCode || (overlaps && c.quantiser == 1))
                refined.assign(30, 0);
            else
                EXPECT_FALSE(overlaps) << "frame " << n;
            sweepCode = c.quantiser;
            finestInGroup = std::min(finestInGroup, c.quantiser);
            std::fill(refined.begin() + c.bandFirst, refined.begin() + c.bandFirst + c.bandRows, 1);
            ++bands;
            if (n == refused) {
                q.bandRefused(c);
                std::fill(refined.begin() + c.bandFirst, refined.begin() + c.bandFirst + c.bandRows,
                          0);
                c = {false, 28};
                refusedSeen = true;
            }
        } else if (!c.intra) {
            EXPECT_EQ(c.quantiser, 28) << "frame " << n;
        }
        const int64_t bits = model.code(c);
        if (c.intra && n > 0) {
            EXPECT_LE(bits, 0.9 * fill) << "frame " << n;
        }
        if (n >= 2 * limits.gopLength) {
            coded += double(bits);
            stuffed += std::max(0.0, fill - double(bits) + minimum - limits.bufferBits);
            if (c.intra)
                intraBits += double(bits);
            else
                ++frames;
        }
        q.coded(bits, c.quantiser);
    }
    EXPECT_TRUE(refusedSeen);
    EXPECT_GT(bands, 40);
    EXPECT_LT(stuffed, 0.05 * (stuffed + coded));
    // Beyond its I-frames the file takes what the minimum rate delivers: bands that cost
    // more would drain the buffer, which then refills at the maximum rate.
    EXPECT_LT(stuffed + coded, intraBits + 1.05 * minimum * frames);
}

} // namespace
