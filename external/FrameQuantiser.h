#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace mcl {

// What the quantiser of a variable-rate MPEG-2 stream of photos is chosen from.
struct QuantiserLimits {
    double framesPerSecond;
    int64_t targetRate, minimumRate, maximumRate; // bit/s
    int64_t bufferBits; // the decoder buffer (VBV)
    int gopLength; // frames from one I-frame to the next at most
    int floor; // the finest quantiser scale (MPEG-2's non-linear scale, 1 to 88)
    double intraBufferUse; // the share of the buffer's fill an I-frame may take
    // A held group's I-frame: 0 lets it take a share of what the minimum rate delivers in a
    // group; otherwise it is coded at this scale (coarser only where the buffer needs it).
    int heldIntraScale = 0;
    // Rows of macroblocks in a picture: held pictures are refined a band of rows at a time.
    // 0 refines the whole picture at once.
    int macroblockRows = 0;
};

// Chooses each frame's picture type and quantiser for a slideshow, from a model of the
// decoder buffer and from what the frame shows. Quantisers are given as MPEG-2 non-linear
// codes (1 to 28); the model works with the scales they stand for.
//
// A held photo (a frame equal to the one before it) costs almost nothing once coded, but
// every group must open with an I-frame that codes it again from scratch, and once the buffer
// is full the minimum rate forces bits into the stream. A held group's I-frame takes as much
// of the buffer as it may, up to a share of what the minimum rate delivers in a group, or is
// coded at a fine scale set for the disc (coarser only where the buffer needs it). The
// P-frames after it code nothing until the buffer is full; then they refine the picture with
// the bits that would otherwise be stuffed. Refined band by band, each P-frame refines as
// many rows of macroblocks, from the top down, as those bits pay for, predicted from how far
// each row still is from the photo (its residual) and what earlier bands cost; one sweep
// down the picture after another, each finer than the last. Refined whole, a P-frame takes the
// finest step whose cost (predicted from the group's I-frame, corrected by what earlier
// steps cost) the forced bits pay for. Changing frames (transitions) aim at the target rate.
class FrameQuantiser {
public:
    explicit FrameQuantiser(const QuantiserLimits& limits);

    struct Choice {
        bool intra;
        int quantiser; // non-linear code
        // A held P-frame that refines only the rows of macroblocks bandFirst to
        // bandFirst + bandRows - 1: the encoder is to be given the decoded picture elsewhere.
        int bandFirst = 0, bandRows = 0;
    };
    // Before a frame is sent to the encoder: held is true when it equals the frame before it;
    // groupStart asks for an I-frame that opens a new group. residual: for a held frame once
    // its group's I-frame is coded, how far each row of macroblocks of the decoded picture is
    // from the photo (the sum of absolute luma differences); empty when not known.
    Choice choose(bool held, bool groupStart, std::span<const double> residual = {});
    // The last choice's band could not be given to the encoder: it was sent as a P-frame at
    // the coarsest quantiser, which codes next to nothing, and the band is refined next.
    void bandRefused(const Choice& choice);
    // When the encoder gives the oldest chosen frame's packet (it keeps a frame before it
    // codes it): the bits coded for it without stuffing, and the quantiser code used (the
    // encoder raises it when the frame would not fit the buffer).
    void coded(int64_t bits, int quantiser);

    // The decoder buffer's fill after the frames coded so far, in bits (a model of the
    // encoder's).
    double bufferFill() const { return fill_; }

private:
    enum class Kind {
        HeldIntra,
        ChangingIntra,
        HeldNothing,
        HeldRefine,
        HeldBand,
        ChangingPredicted
    };
    struct Pending {
        Kind kind;
        double aim; // the bits it is expected to take
        double refinement = 0; // of them, the predicted cost of a refinement step
        double residual = 0; // a band's: the residual of its rows
        int rows = 0; // a band's rows
        int sweep = 0; // a band's kind of sweep (see bitsPerResidual_)
    };

    int scaleFor(double complexity, double bits) const;
    double fillAfter(double fill, double bits) const;
    double refineCost(int scale) const;
    Choice chooseIntra(bool heldGroup, double fill);
    Choice chooseHeld(double fill, std::span<const double> residual);
    Choice chooseBand(double forced, std::span<const double> residual);
    void endSweepIfDone(double aim, std::span<const double> residual);
    void openSweep(double forced);
    double bandRowCost(int row, std::span<const double> residual) const;
    Choice chooseChanging(double fill);

    QuantiserLimits limits_;
    double perFrameMin_, perFrameMax_, perFrameTarget_;
    double fill_;
    std::deque<Pending> pending_; // chosen, not yet coded, oldest first
    int framesInGroup_ = -1; // frames since the group's I-frame, as chosen; -1: none yet
    bool lastHeld_ = false;
    bool lastChanging_ = false; // the last frame was a P-frame of a transition
    // Bits times scale of the last frame of each kind, which predicts the next one's bits.
    double heldIntraComplexity_ = 0, changingIntraComplexity_ = 0;
    double changingComplexity_ = 0;
    int changingScale_ = 0;
    // The finest scale the held picture was coded at in this group, and whether only by the
    // I-frame (a P-frame at the same scale still refines it: its matrix is flat).
    int refinedScale_ = 88;
    bool intraOnly_ = true;
    double refineFactor_ = 0.5; // measured / predicted cost of the refinements so far
    // Band by band: the sweep under way (false: the next band starts one), its scale and
    // kind (0: the first sweep after an I-frame, at its scale; 1: a step finer than the last
    // sweep), the rows it has refined, the last frame's band and how many rows of the band
    // before it the last band carried into a new sweep.
    bool sweepOpen_ = false;
    int sweepScale_ = 0, sweepKind_ = 0;
    std::vector<char> rowDone_;
    double sweepPredicted_ = 0, sweepBits_ = 0; // the sweep's cost, predicted and so far
    Choice lastBand_{false, 0};
    int carriedRows_ = 0;
    // By kind of sweep, what the last band cost: bits times scale per unit of residual, and
    // bits per row.
    double bitsPerResidual_[2] = {0, 0};
    double bandRowCost_[2] = {0, 0};
};

} // namespace mcl
