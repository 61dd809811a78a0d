/*
 * Shows a preview of the selected photo list entry. PreviewSelectedPhoto raises a generation
 * number and hands a Request to a one-thread pool, which decodes the photo toward the area's size.
 * The result returns to the window thread as a queued call and reaches showLoaded only if no newer
 * request has raised the number since. showLoaded then starts a randomly drawn effect and writes
 * the size into the entry it came from, while the conversion preview is swapped into the same
 * place by ShowConversionPreview.
 */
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

// Frame line width, also the offset that places both previews inside the sunken border.
constexpr int kBevel = 2;

} // namespace

// A picture within the limit is returned as it is; a larger one is scaled by the square root of
// the area ratio so both sides shrink alike, e.g. 10000 x 10000 against 50'000'000 gives a factor
// of about 0.707 and a 7071 x 7071 copy, each side kept at least 1.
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
    // One worker: loads run one after another, and the clear() in supersede can drop those still
    // queued.
    pool_.setMaxThreadCount(1);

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

PreviewPanel::~PreviewPanel()
{
    // Raising the generation first makes a reply already queued go unshown; waitForDone then keeps
    // the worker, which holds this, from outliving the panel.
    supersede();
    pool_.waitForDone();
}

void PreviewPanel::supersede()
{
    ++generation_;
    pool_.clear(); // loads not started yet are dropped
    // The signal goes out only when a load was pending, so a dropped load still ends with
    // loadFinished.
    if (loading_) {
        loading_ = false;
        emit loadFinished();
    }
}

void PreviewPanel::PreviewSelectedPhoto(document::PhotoList& photos)
{
    if (!chkPreview->isChecked())
        return;
    // Superseded before the selection is checked, so clearing the area or finding the file gone
    // leaves no older load to appear over it.
    supersede();
    const std::optional<size_t> selected = photos.Selected();
    if (!selected) {
        PhotoShow->Clear();
        return;
    }
    Request request{generation_, &photos, *selected, photos[*selected].Path,
                    photos[*selected].RotationText};
    std::error_code error;
    if (!std::filesystem::exists(request.path, error))
        return;
    startLoad(std::move(request));
}

void PreviewPanel::startLoad(Request request)
{
    loading_ = true;
    // The target is taken from the widget on the window thread, and loader_ is copied into the
    // task, so a later setPhotoLoader leaves a queued load as it was.
    const imaging::FitTarget target
        = imaging::FitTargetFor(PhotoShow->width(), PhotoShow->height(), request.rotation);
    pool_.start([this, request = std::move(request), target, loader = loader_]() {
        Loaded loaded;
        try {
            loaded.photo
                = loader ? loader(request.path, target) : imaging::ReadPhoto(request.path, target);
            if (!request.rotation.empty()) {
                imaging::Bitmap work;
                imaging::OrientPhoto(loaded.photo, request.rotation, work);
            }
        } catch (...) {
            loaded.error = std::current_exception();
        }
        // Delivered on the window's thread; the destructor waits for this worker, and
        // events still queued for the panel go with it.
        QMetaObject::invokeMethod(
            this,
            [this, request, loaded = std::move(loaded)]() mutable {
                if (request.generation == generation_)
                    RunGuarded([&] { showLoaded(request, std::move(loaded)); });
            },
            Qt::QueuedConnection);
    });
}

void PreviewPanel::showLoaded(const Request& request, Loaded loaded)
{
    // The load counts as ended before the error is rethrown, so a failed load still clears
    // Loading() and signals loadFinished, with the area and entry untouched.
    loading_ = false;
    emit loadFinished();
    if (loaded.error)
        std::rethrow_exception(loaded.error);
    Image1 = std::move(loaded.photo);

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

    // The list may have changed while the photo loaded: the size goes to its entry only.
    document::PhotoList& photos = *request.photos;
    // Row and path must both still match: if an entry above was removed, the row now names another
    // photo and gets nothing.
    if (request.row < photos.Count() && photos[request.row].Path == request.path) {
        photos.SetDimensionsText(request.row, DimensionsTextOf(Image1));
        emit dimensionsWritten(request.row);
    }

    if (!PhotoShow->Busy() && !PhotoShow->Empty())
        PhotoShow->Execute();
}

void PreviewPanel::chkPreviewClick()
{
    // Runs on each click, ticking or clearing: a pending load goes unshown and both previews lose
    // their pictures.
    supersede();
    Image2->ClearPicture();
    PhotoShow->Clear();
}

void PreviewPanel::ShowConversionPreview(bool converting)
{
    // Only the start of a conversion drops a pending load; its end just swaps the previews back.
    if (converting)
        supersede();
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
