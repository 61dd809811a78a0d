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
// A band aims a little above the forced bits: a band that costs less leaves the rest to
// stuffing, one that costs more drains the buffer, which the next frames refill.
constexpr double kBandAim = 1.05;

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
// estimate), up to what the minimum rate delivers in a group, or is coded at the held
// I-frame scale where one is set (coarser only where the buffer needs it): refining band by
// band, the P-frames after it spend the forced bits without draining the buffer. In a
// transition the I-frame is a little finer than the frames around it.
FrameQuantiser::Choice FrameQuantiser::chooseIntra(bool heldGroup, double fill)
{
    intraOnly_ = true;
    sweepOpen_ = false;
    if (heldGroup) {
        const double complexity
            = heldIntraComplexity_ > 0 ? heldIntraComplexity_ : changingIntraComplexity_;
        const double fits = 0.92 * limits_.intraBufferUse * fill;
        double aim = std::min(fits, kIntraShareOfGroup * perFrameMin_ * limits_.gopLength);
        if (limits_.heldIntraScale > 0)
            aim = fits;
        refinedScale_ = scaleOfCode(codeOfScale(std::max(
            {scaleFor(complexity, aim), limits_.heldIntraScale, kIntraFinest, limits_.floor})));
        if (limits_.heldIntraScale > 0 && complexity > 0)
            aim = std::min(aim, complexity / refinedScale_);
        pending_.push_back({Kind::HeldIntra, aim});
        return {true, refinedScale_};
    }
    const int scale = changingScale_ > 0 ? changingScale_ : 8;
    pending_.push_back({Kind::ChangingIntra, 3 * perFrameTarget_});
    refinedScale_ = scaleOfCode(
        codeOfScale(std::clamp(int(std::lround(0.8 * scale)), limits_.floor, kCoarsest)));
    return {true, refinedScale_};
}

// Nothing until the buffer is full; then the finest refinement that the minimum rate pays
// for over the rest of the group, or at least a P-frame at the scale reached.
FrameQuantiser::Choice FrameQuantiser::chooseHeld(double fill, std::span<const double> residual)
{
    const double forced = fill + perFrameMin_ - double(limits_.bufferBits);
    const bool banded = limits_.macroblockRows > 0;
    if (banded && forced > 0 && int(residual.size()) == limits_.macroblockRows)
        return chooseBand(forced, residual);
    if (forced <= 0 || banded) {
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

// What refining a row costs in the sweep under way: from its residual by what the last band
// of the same kind cost per unit of it; before any band, from what a row of it cost; before
// that, from the model of a refinement of the whole picture.
double FrameQuantiser::bandRowCost(int row, std::span<const double> residual) const
{
    if (bitsPerResidual_[sweepKind_] > 0)
        return bitsPerResidual_[sweepKind_] * residual[size_t(row)] / sweepScale_;
    if (bandRowCost_[sweepKind_] > 0)
        return bandRowCost_[sweepKind_];
    return refineCost(sweepScale_) / limits_.macroblockRows;
}

// A sweep that has refined every row (or leaves too little for a frame of its own) has
// refined the picture to its scale; what it cost corrects the model of the next sweep's.
void FrameQuantiser::endSweepIfDone(double aim, std::span<const double> residual)
{
    if (!sweepOpen_)
        return;
    double left = 0;
    for (int row = 0; row < limits_.macroblockRows; ++row)
        if (!rowDone_[size_t(row)])
            left += bandRowCost(row, residual);
    if (left >= 0.5 * aim)
        return;
    if (sweepPredicted_ > 0 && sweepBits_ > 0)
        refineFactor_
            = std::clamp(refineFactor_ * std::sqrt(sweepBits_ / sweepPredicted_), 0.1, 3.0);
    refinedScale_ = sweepScale_;
    intraOnly_ = false;
    sweepOpen_ = false;
}

// A new sweep starts at the top, at the finest scale that the forced bits over the rest of
// the group pay for (refining a row once costs less than step by step), at least a step
// finer than the last; the first after an I-frame may keep its scale: a P-frame's flat
// matrix is finer than the I-frame's weighted one.
void FrameQuantiser::openSweep(double forced)
{
    sweepKind_ = intraOnly_ ? 0 : 1;
    const int finerCode = std::max(codeOfScale(limits_.floor), codeOfScale(refinedScale_) - 1);
    sweepScale_ = intraOnly_ ? refinedScale_ : std::min(refinedScale_, scaleOfCode(finerCode));
    const double budget = forced * std::max(1, limits_.gopLength - framesInGroup_);
    for (int code = codeOfScale(sweepScale_) - 1; code >= codeOfScale(limits_.floor); --code) {
        if (refineCost(scaleOfCode(code)) > budget)
            break;
        sweepScale_ = scaleOfCode(code);
    }
    sweepPredicted_ = refineCost(sweepScale_);
    sweepBits_ = 0;
    std::fill(rowDone_.begin(), rowDone_.end(), 0);
    sweepOpen_ = true;
}

// The rows after the last band that the forced bits pay for, at the sweep's scale. The first
// band of a sweep also refines the rows of the frame before again: the decoded picture that
// the frame is made of does not show them yet, so they are given as the photo.
FrameQuantiser::Choice FrameQuantiser::chooseBand(double forced, std::span<const double> residual)
{
    const int rows = limits_.macroblockRows;
    const double aim = kBandAim * forced;
    rowDone_.resize(size_t(rows));
    endSweepIfDone(aim, residual);
    double cost = 0, bandResidual = 0;
    int carried = 0;
    if (!sweepOpen_) {
        openSweep(forced);
        for (int row = lastBand_.bandFirst; row < lastBand_.bandFirst + lastBand_.bandRows; ++row) {
            rowDone_[size_t(row)] = 1;
            cost += bandRowCost(row, residual);
            bandResidual += residual[size_t(row)];
            ++carried;
        }
    }
    int first = int(std::find(rowDone_.begin(), rowDone_.end(), 0) - rowDone_.begin());
    int count = 0;
    if (first == rows) { // the rows carried over are the whole picture
        first = lastBand_.bandFirst;
        count = carried;
        carried = 0;
    }
    while (first + count < rows && !rowDone_[size_t(first + count)]) {
        const double row = bandRowCost(first + count, residual);
        if (count > 0 && cost + row / 2 > aim)
            break;
        cost += row;
        bandResidual += residual[size_t(first + count)];
        rowDone_[size_t(first + count)] = 1;
        ++count;
    }
    pending_.push_back({.kind = Kind::HeldBand,
                        .aim = std::max(forced, cost),
                        .refinement = cost,
                        .residual = bandResidual,
                        .rows = count + carried,
                        .sweep = sweepKind_});
    carriedRows_ = carried;
    lastBand_ = {false, sweepScale_, first, count};
    return lastBand_;
}

// The band goes back to the sweep's rows still to refine, with the rows it carried over.
void FrameQuantiser::bandRefused(const Choice& choice)
{
    if (choice.bandRows <= 0 || pending_.empty() || pending_.back().kind != Kind::HeldBand)
        return;
    pending_.back() = {Kind::HeldNothing, 0};
    for (int row = choice.bandFirst; row < choice.bandFirst + choice.bandRows; ++row)
        rowDone_[size_t(row)] = 0;
    if (carriedRows_ > 0)
        sweepOpen_ = false; // the sweep had just opened: it opens again
    lastBand_ = {false, 0};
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

FrameQuantiser::Choice FrameQuantiser::choose(bool held, bool groupStart,
                                              std::span<const double> residual)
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
            sweepOpen_ = false;
        }
        choice = held ? chooseHeld(fill, residual) : chooseChanging(fill);
        ++framesInGroup_;
    }
    if (choice.bandRows == 0)
        lastBand_ = {false, 0};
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
        // Held frames after it refine this picture.
        changingIntraComplexity_ = heldIntraComplexity_ = complexity;
        break;
    case Kind::HeldNothing:
        break;
    case Kind::HeldRefine:
        // Held pictures repeat group after group: what a refinement cost corrects the next.
        if (frame.refinement > 20000 && bits > 20000)
            refineFactor_
                = std::clamp(refineFactor_ * std::sqrt(double(bits) / frame.refinement), 0.1, 3.0);
        break;
    case Kind::HeldBand:
        // A band's cost tells the next band's of the same kind of sweep.
        sweepBits_ += double(bits);
        if (bits > 20000) {
            bandRowCost_[frame.sweep] = double(bits) / frame.rows;
            if (frame.residual > 0) {
                const double measured = complexity / frame.residual;
                const double last = bitsPerResidual_[frame.sweep];
                bitsPerResidual_[frame.sweep] = last > 0 ? std::sqrt(last * measured) : measured;
            }
        }
        break;
    case Kind::ChangingPredicted:
        changingComplexity_ = complexity;
        changingScale_ = scale;
        heldIntraComplexity_ = 0; // a new picture: the held one's I-frame no longer predicts
        break;
    }
}

} // namespace mcl
