#pragma once

#include <cstdint>
#include <deque>

namespace mcl {

// What the quantiser of a variable-rate MPEG-2 stream of photos is chosen from.
struct QuantiserLimits {
    double framesPerSecond;
    int64_t targetRate, minimumRate, maximumRate; // bit/s
    int64_t bufferBits; // the decoder buffer (VBV)
    int gopLength; // frames from one I-frame to the next at most
    int floor; // the finest quantiser scale (MPEG-2's non-linear scale, 1 to 88)
    double intraBufferUse; // the share of the buffer's fill an I-frame may take
};

// Chooses each frame's picture type and quantiser for a slideshow, from a model of the
// decoder buffer and from what the frame shows. Quantisers are given as MPEG-2 non-linear
// codes (1 to 28); the model works with the scales they stand for.
//
// A held photo (a frame equal to the one before it) costs almost nothing once coded, but
// every group must open with an I-frame that codes it again from scratch, and once the buffer
// is full the minimum rate forces bits into the stream. A held group's I-frame takes as much
// of the buffer as it may, up to a share of what the minimum rate delivers in a group. The
// P-frames after it code nothing until the buffer is full; then they refine the picture with
// the bits that would otherwise be stuffed, by the finest step whose cost (predicted from the
// group's I-frame, corrected by what earlier steps cost) those bits pay for. Changing frames
// (transitions) aim at the target rate.
class FrameQuantiser {
public:
    explicit FrameQuantiser(const QuantiserLimits& limits);

    struct Choice {
        bool intra;
        int quantiser; // non-linear code
    };
    // Before a frame is sent to the encoder: held is true when it equals the frame before it;
    // groupStart asks for an I-frame that opens a new group.
    Choice choose(bool held, bool groupStart);
    // When the encoder gives the oldest chosen frame's packet (it keeps a frame before it
    // codes it): the bits coded for it without stuffing, and the quantiser code used (the
    // encoder raises it when the frame would not fit the buffer).
    void coded(int64_t bits, int quantiser);

    // The decoder buffer's fill after the frames coded so far, in bits (a model of the
    // encoder's).
    double bufferFill() const { return fill_; }

private:
    enum class Kind { HeldIntra, ChangingIntra, HeldNothing, HeldRefine, ChangingPredicted };
    struct Pending {
        Kind kind;
        double aim; // the bits it is expected to take
        double refinement = 0; // of them, the predicted cost of a refinement step
    };

    int scaleFor(double complexity, double bits) const;
    double fillAfter(double fill, double bits) const;
    double refineCost(int scale) const;
    Choice chooseIntra(bool heldGroup, double fill);
    Choice chooseHeld(double fill);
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
};

} // namespace mcl
