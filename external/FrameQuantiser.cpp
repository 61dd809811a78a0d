#include "FrameQuantiser.h"

#include <algorithm>
#include <cmath>

namespace mcl {

namespace {

// MPEG-2's non-linear quantiser scale by code: fine steps at the fine end, where a held photo
// is refined (the linear scale goes 2, 4, 6, ...).
constexpr int kScaleOfCode[29] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 14, 16, 18, 20,
                                  22, 24, 28, 32, 36, 40, 44, 48, 52, 56, 64, 72, 80, 88};
constexpr int kFinestCode = 1, kCoarsestCode = 28;
constexpr int kCoarsest = kScaleOfCode[kCoarsestCode];
// An I-frame codes intra blocks with the weighted matrix, so its finest scale is the old
// linear scale's finest: finer costs far more than it gains.
constexpr int kIntraFinest = 2;
// A held group's I-frame takes at most this share of what the minimum rate delivers in a
// group: every bit of it drains the buffer, which then refills faster than the minimum rate,
// so a larger I-frame makes the file larger; at this share a DVD of busy photos is no larger
// than the encoder's own rate control made it, and its pictures are finer.
constexpr double kIntraShareOfGroup = 0.8;

int codeOfScale(int scale)
{
    int code = kFinestCode;
    while (code < kCoarsestCode && kScaleOfCode[code] < scale)
        ++code;
    return code;
}

int scaleOfCode(int code)
{
    return kScaleOfCode[std::clamp(code, kFinestCode, kCoarsestCode)];
}

} // namespace

FrameQuantiser::FrameQuantiser(const QuantiserLimits& limits)
    : limits_(limits)
    , perFrameMin_(double(limits.minimumRate) / limits.framesPerSecond)
    , perFrameMax_(double(limits.maximumRate) / limits.framesPerSecond)
    , perFrameTarget_(double(limits.targetRate) / limits.framesPerSecond)
    , fill_(double(limits.bufferBits) * 3 / 4) // the encoder's buffer starts three quarters full
{
}

int FrameQuantiser::scaleFor(double complexity, double bits) const
{
    const double scale = complexity > 0 && bits > 0 ? complexity / bits : 8.0;
    return std::clamp(int(std::lround(scale)), limits_.floor, kCoarsest);
}

// The buffer after a frame of this many bits: it drains by the frame, then fills at the
// maximum rate while there is room, at least at the minimum rate (what overflows is stuffed).
double FrameQuantiser::fillAfter(double fill, double bits) const
{
    const double buffer = double(limits_.bufferBits);
    fill = std::max(0.0, fill - bits);
    fill += std::clamp(buffer - fill - 1, perFrameMin_, perFrameMax_);
    return std::min(fill, buffer);
}

// What refining the held picture from its scale to this one costs: the share of the
// I-frame's bits that the finer scale adds (a P-frame's flat matrix refines the I-frame's
// weighted one even at the same scale).
double FrameQuantiser::refineCost(int scale) const
{
    const double from = intraOnly_ ? 1.4 * refinedScale_ : refinedScale_;
    const double complexity
        = heldIntraComplexity_ > 0 ? heldIntraComplexity_ : 3 * changingComplexity_;
    return refineFactor_ * complexity * std::max(0.0, 1.0 / scale - 1.0 / from);
}

// A held group's I-frame takes as much of the buffer as it may (with a margin for the
// estimate), up to what the minimum rate delivers in a group. In a transition the I-frame
// is a little finer than the frames around it.
FrameQuantiser::Choice FrameQuantiser::chooseIntra(bool heldGroup, double fill)
{
    if (heldGroup) {
        const double aim = std::min(0.92 * limits_.intraBufferUse * fill,
                                    kIntraShareOfGroup * perFrameMin_ * limits_.gopLength);
        const double complexity
            = heldIntraComplexity_ > 0 ? heldIntraComplexity_ : changingIntraComplexity_;
        pending_.push_back({Kind::HeldIntra, aim});
        refinedScale_ = std::max({scaleFor(complexity, aim), kIntraFinest, limits_.floor});
        intraOnly_ = true;
        return {true, refinedScale_};
    }
    const int scale = changingScale_ > 0 ? changingScale_ : 8;
    pending_.push_back({Kind::ChangingIntra, 3 * perFrameTarget_});
    return {true, std::clamp(int(std::lround(0.8 * scale)), limits_.floor, kCoarsest)};
}

// Nothing until the buffer is full; then the finest refinement that the minimum rate pays
// for over the rest of the group, or at least a P-frame at the scale reached.
FrameQuantiser::Choice FrameQuantiser::chooseHeld(double fill)
{
    const double forced = fill + perFrameMin_ - double(limits_.bufferBits);
    if (forced <= 0) {
        pending_.push_back({Kind::HeldNothing, 0});
        return {false, kCoarsest};
    }
    // Bits coded beyond this frame's forced share drain the buffer, which then refills at the
    // maximum rate instead of the minimum: of a refinement's bits that share adds to the file.
    // What the minimum rate forces over the rest of the group pays for it.
    const double grows = 1.0 - perFrameMin_ / perFrameMax_;
    const double paid = forced * std::max(1, limits_.gopLength - framesInGroup_);
    int scale = refinedScale_;
    for (int code = codeOfScale(refinedScale_) - 1; code >= kFinestCode; --code) {
        const int finer = scaleOfCode(code);
        if (finer < limits_.floor || grows * refineCost(finer) > paid)
            break;
        scale = finer;
    }
    const double cost = refineCost(scale);
    pending_.push_back({Kind::HeldRefine, std::max(forced, cost), cost});
    refinedScale_ = scale;
    intraOnly_ = false;
    return {false, scale};
}

// The target rate, the scale moving gradually.
FrameQuantiser::Choice FrameQuantiser::chooseChanging(double fill)
{
    const double aim = std::min(perFrameTarget_, 0.5 * fill);
    int scale = scaleFor(changingComplexity_, aim);
    if (changingScale_ > 0)
        scale = std::clamp(scale, std::max(limits_.floor, changingScale_ * 3 / 4),
                           std::min(kCoarsest, changingScale_ * 4 / 3 + 1));
    pending_.push_back({Kind::ChangingPredicted, aim});
    return {false, scale};
}

FrameQuantiser::Choice FrameQuantiser::choose(bool held, bool groupStart)
{
    // The frames the encoder still holds count with the bits they were aimed at.
    double fill = fill_;
    for (const Pending& p : pending_)
        fill = fillAfter(fill, p.aim);
    const bool intra = framesInGroup_ < 0 || groupStart || framesInGroup_ >= limits_.gopLength;
    Choice choice;
    if (intra) {
        // A photo's first frame still shows mostly the photo held before it.
        choice = chooseIntra(framesInGroup_ >= 0 && (held || lastHeld_), fill);
        framesInGroup_ = 1;
    } else {
        if (held && lastChanging_) {
            // Came to rest inside a group: refine from the transition's last scale.
            refinedScale_ = changingScale_ > 0 ? changingScale_ : 8;
            intraOnly_ = true;
        }
        choice = held ? chooseHeld(fill) : chooseChanging(fill);
        ++framesInGroup_;
    }
    lastHeld_ = held;
    lastChanging_ = !intra && !held;
    choice.quantiser = codeOfScale(choice.quantiser);
    return choice;
}

void FrameQuantiser::coded(int64_t bits, int quantiser)
{
    if (pending_.empty())
        return;
    const Pending frame = pending_.front();
    pending_.pop_front();
    fill_ = fillAfter(fill_, double(bits));
    const int scale = scaleOfCode(quantiser);
    const double complexity = double(bits) * scale;
    switch (frame.kind) {
    case Kind::HeldIntra:
        heldIntraComplexity_ = complexity;
        break;
    case Kind::ChangingIntra:
        changingIntraComplexity_ = complexity;
        break;
    case Kind::HeldNothing:
        break;
    case Kind::HeldRefine:
        // Held pictures repeat group after group: what a refinement cost corrects the next.
        if (frame.refinement > 20000 && bits > 20000)
            refineFactor_
                = std::clamp(refineFactor_ * std::sqrt(double(bits) / frame.refinement), 0.1, 3.0);
        break;
    case Kind::ChangingPredicted:
        changingComplexity_ = complexity;
        changingScale_ = scale;
        heldIntraComplexity_ = 0; // a new picture: the held one's I-frame no longer predicts
        break;
    }
}

} // namespace mcl
