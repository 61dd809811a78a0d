#pragma once

// Panel3, the preview area beside the pages: the photo preview (PhotoShow), the conversion
// preview (Image2) in the same place, and the check box "预览" along the bottom.

#include "imaging/LoadPhoto.h"
#include "imaging/Photo.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include <QCheckBox>
#include <QFrame>
#include <QThreadPool>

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
    // Reads a photo file for the preview, reduced to the target where the decoder can.
    using PhotoLoader
        = std::function<imaging::Photo(const std::string& path, imaging::FitTarget target)>;

    explicit PreviewPanel(QWidget* parent);
    // Waits for a load still running: it writes into nothing after the panel has gone.
    ~PreviewPanel() override;

    TPhotoShow& photoShow() { return *PhotoShow; }
    ConversionPreview& conversionPreview() { return *Image2; }
    bool previewTicked() const { return chkPreview->isChecked(); }

    // Loads the selected photo on a worker thread, decoded no larger than the area needs,
    // and when it arrives shows it through a randomly drawn effect and writes its size into
    // the entry; the window answers input meanwhile, and a newer request (another click, the
    // box cleared, a conversion starting) makes an older load's photo go unshown. Nothing
    // happens with the box cleared or when the photo's file has gone; with no entry
    // selected the area is cleared. A photo that cannot be read is reported with the
    // loader's error when its load ends, and the area and the entry stay as they were.
    void PreviewSelectedPhoto(document::PhotoList& photos);
    void chkPreviewClick();
    // A photo is being loaded for the preview.
    bool Loading() const { return loading_; }
    // Replaces the file reader (imaging::ReadPhoto), for tests that watch or hold a load.
    void setPhotoLoader(PhotoLoader loader) { loader_ = std::move(loader); }

    // During a conversion the conversion preview takes the photo preview's place.
    void ShowConversionPreview(bool converting);
    // The encoder's image of a frame, while the box is ticked.
    void ShowConversionFrame(const MclImage* image);
    // Image1 and Image2 lose their pictures (after a conversion).
    void ClearPictures();

signals:
    // The preview has written the entry's dimensions text.
    void dimensionsWritten(size_t row);
    // The last load requested has ended, shown or failed.
    void loadFinished();

private:
    struct Request {
        unsigned generation = 0;
        document::PhotoList* photos = nullptr;
        size_t row = 0;
        std::string path;
        std::string rotation;
    };
    struct Loaded {
        imaging::Photo photo;
        std::exception_ptr error;
    };
    // Makes any load under way go unshown.
    void supersede();
    void startLoad(Request request);
    void showLoaded(const Request& request, Loaded loaded);

    PhotoLoader loader_;
    QThreadPool pool_; // one worker: the photo loads
    unsigned generation_ = 0; // the number of the newest request
    bool loading_ = false;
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
