/*
 * Maps effect numbers 1 to EffectCount to a display name and the function from its effect family.
 * Numbers are positions in kEffects, so inserting or removing an entry shifts every later effect's
 * number. EffectTable is the one instance callers index, and its operator[] refuses numbers
 * outside the range, so the placeholder at 0 with its null function is never returned. An
 * initializer list longer than EffectCount + 1 does not compile.
 */
#include "EffectTable.h"

#include "bars/Bars.h"
#include "blinds/Blinds.h"
#include "buildup/BuildUp.h"
#include "curves/Curves.h"
#include "diagonals/Diagonals.h"
#include "fade/Fade.h"
#include "pivots/Pivots.h"
#include "push/Push.h"
#include "rectangles/Rectangles.h"
#include "rotations/Rotations.h"
#include "shreds/Shreds.h"
#include "stretch/StretchSlideReveal.h"
#include "sweeps/Sweeps.h"
#include "unroll/Unroll.h"

#include <stdexcept>
#include <string>

namespace effects {
namespace {

// Index 0 is unused so that entry i is effect number i.
const TEffect kEffects[EffectCount + 1] = {
    {"", nullptr},
    {"Expand from right", stretch::ExpandFromRight}, // 1
    {"Expand from left", stretch::ExpandFromLeft}, // 2
    {"Slide in from right", stretch::SlideInFromRight}, // 3
    {"Slide in from left", stretch::SlideInFromLeft}, // 4
    {"Reveal from left", stretch::RevealFromLeft}, // 5
    {"Reveal from right", stretch::RevealFromRight}, // 6
    {"Expand in from right", stretch::ExpandInFromRight}, // 7
    {"Expand in from left", stretch::ExpandInFromLeft}, // 8
    {"Expand in to middle", stretch::ExpandInToMiddle}, // 9
    {"Expand out from middle", stretch::ExpandOutFromMiddle}, // 10
    {"Reveal out from middle", stretch::RevealOutFromMiddle}, // 11
    {"Reveal in from sides", stretch::RevealInFromSides}, // 12
    {"Expand in from sides", stretch::ExpandInFromSides}, // 13
    {"Unroll from left", unroll::UnrollFromLeft}, // 14
    {"Unroll from right", unroll::UnrollFromRight}, // 15
    {"Build up from right", buildup::BuildUpFromRight}, // 16
    {"Build up from left", buildup::BuildUpFromLeft}, // 17
    {"Expand from bottom", stretch::ExpandFromBottom}, // 18
    {"Expand from top", stretch::ExpandFromTop}, // 19
    {"Slide in from bottom", stretch::SlideInFromBottom}, // 20
    {"Slide in from top", stretch::SlideInFromTop}, // 21
    {"Reveal from top", stretch::RevealFromTop}, // 22
    {"Reveal from bottom", stretch::RevealFromBottom}, // 23
    {"Expand in from bottom", stretch::ExpandInFromBottom}, // 24
    {"Expand in from top", stretch::ExpandInFromTop}, // 25
    {"Expand in to middle (horiz)", stretch::ExpandInToMiddleHoriz}, // 26
    {"Expand out from middle (horiz)", stretch::ExpandOutFromMiddleHoriz}, // 27
    {"Reveal from middle (horiz)", stretch::RevealFromMiddleHoriz}, // 28
    {"Slide in from top / bottom", stretch::SlideInFromTopBottom}, // 29
    {"Expand in from top / bottom", stretch::ExpandInFromTopBottom}, // 30
    {"Unroll from top", unroll::UnrollFromTop}, // 31
    {"Unroll from bottom", unroll::UnrollFromBottom}, // 32
    {"Expand from bottom", buildup::BuildUpDownwards}, // 33
    {"Expand in from top", buildup::BuildUpUpwards}, // 34
    {"Expand from bottom right", stretch::ExpandFromBottomRight}, // 35
    {"Expand from top right", stretch::ExpandFromTopRight}, // 36
    {"Expand from top left", stretch::ExpandFromTopLeft}, // 37
    {"Expand from bottom left", stretch::ExpandFromBottomLeft}, // 38
    {"Slide in from bottom right", stretch::SlideInFromBottomRight}, // 39
    {"Slide in from top right", stretch::SlideInFromTopRight}, // 40
    {"Slide in from top left", stretch::SlideInFromTopLeft}, // 41
    {"Slide in from bottom left", stretch::SlideInFromBottomLeft}, // 42
    {"Reveal from top left", stretch::RevealFromTopLeft}, // 43
    {"Reveal from bottom left", stretch::RevealFromBottomLeft}, // 44
    {"Reveal from bottom right", stretch::RevealFromBottomRight}, // 45
    {"Reveal from top right", stretch::RevealFromTopRight}, // 46
    {"Appear and Contract to top left", stretch::AppearAndContractToTopLeft}, // 47
    {"Appear and Contract to bottom left", stretch::AppearAndContractToBottomLeft}, // 48
    {"Appear and Contract to bottom right", stretch::AppearAndContractToBottomRight}, // 49
    {"Appear and Contract to top right", stretch::AppearAndContractToTopRight}, // 50
    {"Appear and Contract to middle", stretch::AppearAndContractToMiddle}, // 51
    {"Expand out from centre", stretch::ExpandOutFromCentre}, // 52
    {"Reveal out from centre", stretch::RevealOutFromCentre}, // 53
    {"Reveal in to centre", stretch::RevealInToCentre}, // 54
    {"Quarters Reveal in to middle", stretch::QuartersRevealInToMiddle}, // 55
    {"Quarters Expand to middle", stretch::QuartersExpandToMiddle}, // 56
    {"Quarters Slide in to middle", stretch::QuartersSlideInToMiddle}, // 57
    {"Curved Reveal from left", curves::CurvedRevealFromLeft}, // 58
    {"Curved Reveal from right", curves::CurvedRevealFromRight}, // 59
    {"Bars in from right", bars::BarsInFromRight}, // 60
    {"Bars in from left", bars::BarsInFromLeft}, // 61
    {"Bars left then right", bars::BarsLeftThenRight}, // 62
    {"Bars right then left", bars::BarsRightThenLeft}, // 63
    {"Bars from both sides", bars::BarsFromBothSides}, // 64
    {"Uneven shred from right", shreds::UnevenShredFromRight}, // 65
    {"Uneven shred from left", shreds::UnevenShredFromLeft}, // 66
    {"Uneven shred out from middle (horiz)", shreds::UnevenShredOutFromMiddleHoriz}, // 67
    {"Uneven shred in to middle (horiz)", shreds::UnevenShredInToMiddleHoriz}, // 68
    {"Curved Reveal from top", curves::CurvedRevealFromTop}, // 69
    {"Curved Reveal from bottom", curves::CurvedRevealFromBottom}, // 70
    {"Bars from bottom", bars::BarsFromBottom}, // 71
    {"Bars from top", bars::BarsFromTop}, // 72
    {"Bars top then bottom", bars::BarsTopThenBottom}, // 73
    {"Bars bottom then top", bars::BarsBottomThenTop}, // 74
    {"Bars from top and bottom", bars::BarsFromTopAndBottom}, // 75
    {"Unven shred from bottom", shreds::UnevenShredFromBottom}, // 76
    {"Uneven shred from top", shreds::UnevenShredFromTop}, // 77
    {"Uneven shred from horizon", shreds::UnevenShredFromHorizon}, // 78
    {"Uneven shred in to horizon", shreds::UnevenShredInToHorizon}, // 79
    {"Curved reveal from top left", curves::CurvedRevealFromTopLeft}, // 80
    {"Curved reveal from top right", curves::CurvedRevealFromTopRight}, // 81
    {"Curved reveal from bottom left", curves::CurvedRevealFromBottomLeft}, // 82
    {"Curved reveal from bottom right", curves::CurvedRevealFromBottomRight}, // 83
    {"Circular reveal from centre", curves::CircularRevealFromCentre}, // 84
    {"Circular reveal to centre", curves::CircularRevealToCentre}, // 85
    {"Criss Cross reveal from bottom right", bars::CrissCrossRevealFromBottomRight}, // 86
    {"Criss Cross reveal from top right", bars::CrissCrossRevealFromTopRight}, // 87
    {"Criss Cross reveal from bottom left", bars::CrissCrossRevealFromBottomLeft}, // 88
    {"Criss Cross reveal from top left", bars::CrissCrossRevealFromTopLeft}, // 89
    {"Criss Cross reveal bounce from top left", bars::CrissCrossRevealBounceFromTopLeft}, // 90
    {"Criss Cross reveal bounce from bottom left",
     bars::CrissCrossRevealBounceFromBottomLeft}, // 91
    {"Criss Cross reveal bounce from top right", bars::CrissCrossRevealBounceFromTopRight}, // 92
    {"Criss Cross reveal bounce from bottom right",
     bars::CrissCrossRevealBounceFromBottomRight}, // 93
    {"Criss Cross reveal from right top and bottom",
     bars::CrissCrossRevealFromRightTopAndBottom}, // 94
    {"Criss Cross reveal from left top and bottom",
     bars::CrissCrossRevealFromLeftTopAndBottom}, // 95
    {"Criss Cross reveal from left right and bottom",
     bars::CrissCrossRevealFromLeftRightAndBottom}, // 96
    {"Criss Cross reveal from left right and top", bars::CrissCrossRevealFromLeftRightAndTop}, // 97
    {"Criss Cross reveal from top left right and bottom",
     bars::CrissCrossRevealFromTopLeftRightAndBottom}, // 98
    {"Criss Cross reveal from bottom left top right",
     bars::CrissCrossRevealFromBottomLeftTopRight}, // 99
    {"Uneven shred from bottom and right", shreds::UnevenShredFromBottomAndRight}, // 100
    {"Uneven shred from top and right", shreds::UnevenShredFromTopAndRight}, // 101
    {"Uneven shred from bottom and left", shreds::UnevenShredFromBottomAndLeft}, // 102
    {"Uneven shred from top and left", shreds::UnevenShredFromTopAndLeft}, // 103
    {"Uneven shred from horiz and right", shreds::UnevenShredFromHorizAndRight}, // 104
    {"Uneven shred from horiz and left", shreds::UnevenShredFromHorizAndLeft}, // 105
    {"Uneven shred from bottom and vert middle", shreds::UnevenShredFromBottomAndVertMiddle}, // 106
    {"Uneven shred from top and vert middle", shreds::UnevenShredFromTopAndVertMiddle}, // 107
    {"Uneven shred from centre", shreds::UnevenShredFromCentre}, // 108
    {"Uneven shred to centre", shreds::UnevenShredToCentre}, // 109
    {"Reveal diagonal from top left", diagonals::RevealDiagonalFromTopLeft}, // 110
    {"Reveal diagonal from top right", diagonals::RevealDiagonalFromTopRight}, // 111
    {"Reveal diagonal from bottom left", diagonals::RevealDiagonalFromBottomLeft}, // 112
    {"Reveal diagonal from bottom right", diagonals::RevealDiagonalFromBottomRight}, // 113
    {"Diagonal sweep from top left bottom right anticlockwise",
     diagonals::DiagonalSweepFromTopLeftBottomRightAnticlockwise}, // 114
    {"Diagonal sweep from top left bottom right clockwise",
     diagonals::DiagonalSweepFromTopLeftBottomRightClockwise}, // 115
    {"Starburst clockwise from center", sweeps::StarburstClockwiseFromCenter}, // 116
    {"Triangular shred to top left", shreds::TriangularShredToTopLeft}, // 117
    {"Fade", fade::Fade}, // 118
    {"Pivot from top left", pivots::PivotFromTopLeft}, // 119
    {"Pivot from bottom left", pivots::PivotFromBottomLeft}, // 120
    {"Pivot from top right", pivots::PivotFromTopRight}, // 121
    {"Pivot from bottom right", pivots::PivotFromBottomRight}, // 122
    {"Speckle appear from right", shreds::SpeckleAppearFromRight}, // 123
    {"Speckle appear from left", shreds::SpeckleAppearFromLeft}, // 124
    {"Speckle appear from bottom", shreds::SpeckleAppearFromBottom}, // 125
    {"Speckle appear from top", shreds::SpeckleAppearFromTop}, // 126
    {"Random squares appear", rectangles::RandomSquaresAppear}, // 127
    {"Push right", push::PushRight}, // 128
    {"Push left", push::PushLeft}, // 129
    {"Push and squeeze right", push::PushAndSqueezeRight}, // 130
    {"Push and squeeze left", push::PushAndSqueezeLeft}, // 131
    {"Push down", push::PushDown}, // 132
    {"Push up", push::PushUp}, // 133
    {"Push and sqeeze down", push::PushAndSqueezeDown}, // 134
    {"Push and sqeeze up", push::PushAndSqueezeUp}, // 135
    {"Blind vertically", blinds::BlindVertically}, // 136
    {"Blind horizontally", blinds::BlindHorizontally}, // 137
    {"Uneven blind from left", blinds::UnevenBlindFromLeft}, // 138
    {"Uneven blind from right", blinds::UnevenBlindFromRight}, // 139
    {"Uneven blind from top", blinds::UnevenBlindFromTop}, // 140
    {"Uneven blind from bottom", blinds::UnevenBlindFromBottom}, // 141
    {"Rectangular shred", shreds::RectangularShred}, // 142
    {"Sweep clockwise", sweeps::SweepClockwise}, // 143
    {"Sweep anticlockwise", sweeps::SweepAnticlockwise}, // 144
    {"Rectangles apear from left and disapear to right",
     rectangles::RectanglesAppearFromLeftAndDisappearToRight}, // 145
    {"Rectangles apear from right and disapear to left",
     rectangles::RectanglesAppearFromRightAndDisappearToLeft}, // 146
    {"Rectangles apear from up and disapear to bottom",
     rectangles::RectanglesAppearFromUpAndDisappearToBottom}, // 147
    {"Rectangles apear from bottom and disapear to up",
     rectangles::RectanglesAppearFromBottomAndDisappearToUp}, // 148
    {"Rotational rectangle", rotations::RotationalRectangle}, // 149
    {"Rotational star", rotations::RotationalStar}, // 150
};

} // namespace

// Both ends are checked before indexing. Example: index 0 throws std::out_of_range "effect index 0
// is not in 1..EffectCount" with the count written out.
const TEffect& EffectTableType::operator[](int index) const
{
    if (index < 1 || index > EffectCount)
        throw std::out_of_range("effect index " + std::to_string(index) + " is not in 1.."
                                + std::to_string(EffectCount));
    // After the check, index lies within the array's EffectCount + 1 entries.
    return kEffects[index];
}

// A const object with no state of its own; every lookup goes through the bounds check in
// operator[].
const EffectTableType EffectTable;

} // namespace effects
