#pragma once

// Panel3, the preview area beside the pages: the photo preview (PhotoShow), the conversion
// preview (Image2) in the same place, and the check box "预览" along the bottom.

#include "imaging/Photo.h"

#include <cstdint>
#include <string>

#include <QCheckBox>
#include <QFrame>

struct MclImage;

namespace document {
class PhotoList;
}

namespace app {

class ConversionPreview;
class TPhotoShow;

class PreviewPanel : public QFrame {
    Q_OBJECT

public:
    explicit PreviewPanel(QWidget* parent);

    TPhotoShow& photoShow() { return *PhotoShow; }
    ConversionPreview& conversionPreview() { return *Image2; }
    bool previewTicked() const { return chkPreview->isChecked(); }

    // Shows the selected photo through a randomly drawn effect and writes its size into the
    // entry. Nothing happens with the box cleared or when the photo's file has gone; with no
    // entry selected the area is cleared. A photo that cannot be read fails with the
    // loader's error, and the area and the entry stay as they were.
    void PreviewSelectedPhoto(document::PhotoList& photos);
    void chkPreviewClick();

    // During a conversion the conversion preview takes the photo preview's place.
    void ShowConversionPreview(bool converting);
    // The encoder's image of a frame, while the box is ticked.
    void ShowConversionFrame(const MclImage* image);
    // Image1 and Image2 lose their pictures (after a conversion).
    void ClearPictures();

signals:
    // The preview has written the entry's dimensions text.
    void dimensionsWritten(size_t row);

private:
    imaging::Photo Image1; // the photo picture holder the preview loads into
    TPhotoShow* PhotoShow;
    ConversionPreview* Image2;
    QCheckBox* chkPreview;
};

// The show draws its stages at the photo's own size, which for a very large picture would
// take several working copies of gigabytes: beyond this many pixels it animates a copy
// reduced to about this size instead (the area shows 165 x 133 pixels either way).
constexpr int64_t kMaxShowPixels = 50'000'000;

// The picture a show of the photo animates: its pixels, or a reduced copy of a very large one.
effects::FrameBitmap ShowPicture(const imaging::Photo& photo, int64_t maxPixels = kMaxShowPixels);

// "<width> x <height> 像素".
std::string DimensionsTextOf(const imaging::Photo& photo);

} // namespace app
