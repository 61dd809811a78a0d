/*
 * Turns a photo file into a frame: it decodes the photo, possibly reduced to a target that still
 * covers the frame, turns it by its rotation text, places it with PlacePhoto, resamples it once
 * into Fitted and copies it onto a black frame at Target. PhotoFrameMemory builds the same decode
 * target as PreparePhotoFrame, so its estimate is for the decode that will actually be made.
 */
#include "PhotoFrame.h"

#include "effects/StretchCopy.h"
#include "imaging/HalftoneStretch.h"
#include "imaging/LoadPhoto.h"
#include "imaging/OrientPhoto.h"

#include <stdexcept>

namespace convert {
namespace {

// The frame a big JPEG's reduced decode must still cover, in the photo's stored orientation.
imaging::FitTarget decodeTarget(FitMode fit, int W, int H, const std::string& rotationText)
{
    // With the pixel fit the decode only needs to cover the frame itself; the display fit asks for
    // the box that DecodeBoxForDisplay gives for the frame.
    if (fit == FitMode::Pixels)
        return imaging::FitTargetFor(W, H, rotationText);
    const imaging::FittedSize box = imaging::DecodeBoxForDisplay(W, H);
    return imaging::FitTargetFor(box.width, box.height, rotationText);
}

} // namespace

FitMode FitForFormat(DiscFormat format, FitMode fit)
{
    return IsMp4(format) ? FitMode::Pixels : fit;
}

imaging::PhotoPlacement PlacePhoto(FitMode fit, int w, int h, int W, int H)
{
    return fit == FitMode::Pixels ? imaging::PlaceByPixels(w, h, W, H)
                                  : imaging::PlaceByDisplay(w, h, W, H);
}

int64_t PhotoFrameMemory(const std::string& path, const std::string& rotationText, FitMode fit,
                         int frameWidth, int frameHeight)
{
    return imaging::PhotoDecodeMemory(path,
                                      decodeTarget(fit, frameWidth, frameHeight, rotationText));
}

void PreparePhotoFrame(const std::string& path, const std::string& rotationText, FitMode fit,
                       int frameWidth, int frameHeight, imaging::Bitmap& work, PhotoFrame& out)
{
    imaging::Photo photo
        = imaging::ReadPhoto(path, decodeTarget(fit, frameWidth, frameHeight, rotationText));
    // out is reused from photo to photo, so a warning left by an earlier photo must not carry
    // over.
    out.Warning.clear();
    if (photo.incomplete())
        out.Warning = path + ": the file ends early; the missing part of the picture is grey";
    // An empty rotation text leaves the photo as stored, and the work bitmap goes unused.
    if (!rotationText.empty())
        imaging::OrientPhoto(photo, rotationText, work);
    if (photo.empty() || photo.pixels().empty())
        throw std::invalid_argument("PreparePhotoFrame: no picture");

    // The size comes from the photo's full size even when its pixels are a reduced decode.
    out.Placement = PlacePhoto(fit, photo.width(), photo.height(), frameWidth, frameHeight);
    out.Target = out.Placement.FrameTarget;
    effects::FrameBitmap scaled(out.Target.width(), out.Target.height());
    imaging::HalftoneStretch(photo.pixels(), scaled);
    out.Fitted = std::move(scaled);

    // Reuses the frame's storage when it already has the frame's size and clears it to black (0);
    // otherwise it makes a new black frame.
    if (out.Frame.width() == frameWidth && out.Frame.height() == frameHeight)
        out.Frame.fill(0);
    else
        out.Frame = effects::FrameBitmap(frameWidth, frameHeight, 0);
    const effects::Rect fittedRect{0, 0, out.Fitted.width(), out.Fitted.height()};
    // Fitted already has Target's size, so this copy does no further scaling and the photo is
    // resampled only once.
    effects::StretchCopy(out.Frame, out.Target, out.Fitted, fittedRect);
}

} // namespace convert
