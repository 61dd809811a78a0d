#include "PreviewPanel.h"

#include "ConversionPreview.h"
#include "ErrorReport.h"
#include "PhotoShow.h"

#include "document/PhotoList.h"
#include "effects/EffectTable.h"
#include "effects/Random.h"
#include "imaging/LoadPhoto.h"
#include "imaging/OrientPhoto.h"
#include "imaging/ScaleToFit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace app {
namespace {

constexpr int kBevel = 2;

} // namespace

effects::FrameBitmap ShowPicture(const imaging::Photo& photo, int64_t maxPixels)
{
    const effects::FrameBitmap& pixels = photo.pixels();
    const int64_t area = int64_t(pixels.width()) * pixels.height();
    if (area <= maxPixels)
        return pixels;
    const double factor = std::sqrt(double(maxPixels) / double(area));
    effects::FrameBitmap reduced;
    imaging::ScaleToFit(photo, reduced, std::max(1, int(pixels.width() * factor)),
                        std::max(1, int(pixels.height() * factor)));
    return reduced;
}

std::string DimensionsTextOf(const imaging::Photo& photo)
{
    return std::to_string(photo.width()) + " x " + std::to_string(photo.height()) + " 像素";
}

PreviewPanel::PreviewPanel(QWidget* parent)
    : QFrame(parent)
    , PhotoShow(new TPhotoShow(this))
    , Image2(new ConversionPreview(this))
    , chkPreview(new QCheckBox(QString::fromUtf8("预览"), this))
{
    setObjectName(QStringLiteral("Panel3"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBevel);

    // Qt paints every widget off-screen first, so the stages of a show do not flicker.
    const QString hint = QString::fromUtf8("双击此处显示下一文档");
    PhotoShow->move(kBevel, kBevel);
    PhotoShow->setToolTip(hint);
    Image2->move(kBevel, kBevel);
    Image2->setToolTip(hint);
    Image2->hide();

    chkPreview->setObjectName(QStringLiteral("chkPreview"));
    chkPreview->setChecked(true);
    const int top = kBevel + PhotoShow->height();
    chkPreview->setGeometry(kBevel + 6, top + 2, PhotoShow->width() - 6, 165 - kBevel - top - 2);
    connect(chkPreview, &QCheckBox::clicked, this, Guarded([this] { chkPreviewClick(); }));
}

void PreviewPanel::PreviewSelectedPhoto(document::PhotoList& photos)
{
    if (!chkPreview->isChecked())
        return;
    const std::optional<size_t> selected = photos.Selected();
    if (!selected) {
        PhotoShow->Clear();
        return;
    }
    const std::string path = photos[*selected].Path;
    const std::string rotation = photos[*selected].RotationText;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;

    imaging::LoadPhoto(Image1, path);
    if (!rotation.empty()) {
        imaging::Bitmap work;
        imaging::OrientPhoto(Image1, rotation, work);
    }

    TPhotoShow::Settings& settings = PhotoShow->settings();
    settings.Stretch = true;
    PhotoShow->Clear();
    PhotoShow->RepaintNow();
    // 0 ... 149 from the shared generator: 0 shows the photo without an effect, and entry
    // 150 is never drawn here.
    settings.Style = int(effects::Random(effects::EffectCount));
    settings.Step = 10;
    settings.Delay = 2;
    settings.Threaded = false;
    PhotoShow->Assign(ShowPicture(Image1));

    photos.SetDimensionsText(*selected, DimensionsTextOf(Image1));
    emit dimensionsWritten(*selected);

    if (!PhotoShow->Busy() && !PhotoShow->Empty())
        PhotoShow->Execute();
}

void PreviewPanel::chkPreviewClick()
{
    Image2->ClearPicture();
    PhotoShow->Clear();
}

void PreviewPanel::ShowConversionPreview(bool converting)
{
    Image2->setVisible(converting);
    PhotoShow->setVisible(!converting);
}

void PreviewPanel::ShowConversionFrame(const MclImage* image)
{
    if (chkPreview->isChecked())
        Image2->ShowFrame(image);
}

void PreviewPanel::ClearPictures()
{
    Image1 = {};
    Image2->ClearPicture();
}

} // namespace app
