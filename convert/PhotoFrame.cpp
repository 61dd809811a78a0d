#include "PhotoFrame.h"

#include "effects/StretchCopy.h"
#include "imaging/CentreRect.h"
#include "imaging/LoadPhoto.h"
#include "imaging/OrientPhoto.h"
#include "imaging/ScaleToFit.h"

namespace convert {

void PreparePhotoFrame(const std::string& path, const std::string& rotationText, int frameWidth,
                       int frameHeight, imaging::Bitmap& work, PhotoFrame& out)
{
    // A big JPEG is decoded at a reduced scale that still covers the fitted size.
    imaging::Photo photo
        = imaging::ReadPhoto(path, imaging::FitTargetFor(frameWidth, frameHeight, rotationText));
    out.Warning.clear();
    if (photo.incomplete())
        out.Warning = path + ": the file ends early; the missing part of the picture is grey";
    if (!rotationText.empty())
        imaging::OrientPhoto(photo, rotationText, work);
    imaging::ScaleToFit(photo, out.Fitted, frameWidth, frameHeight);

    const effects::Rect frameRect{0, 0, frameWidth, frameHeight};
    const effects::Rect fittedRect{0, 0, out.Fitted.width(), out.Fitted.height()};
    if (out.Frame.width() == frameWidth && out.Frame.height() == frameHeight)
        out.Frame.fill(0);
    else
        out.Frame = effects::FrameBitmap(frameWidth, frameHeight, 0);
    out.Target = imaging::CentreRect(fittedRect, frameRect);
    effects::StretchCopy(out.Frame, out.Target, out.Fitted, fittedRect);
}

} // namespace convert
