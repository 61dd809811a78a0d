#include "PhotoShow.h"

#include "effects/EffectTable.h"
#include "imaging/CentreRect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <utility>

namespace app {
namespace {

// A FrameBitmap's pixels as an image, without copying them.
QImage imageOf(const effects::FrameBitmap& bitmap)
{
    return QImage(reinterpret_cast<const uchar*>(bitmap.data()), bitmap.width(), bitmap.height(),
                  qsizetype(bitmap.width()) * 4, QImage::Format_RGB32);
}

void copyPixels(const effects::FrameBitmap& from, effects::FrameBitmap& to)
{
    std::memcpy(to.data(), from.data(), from.byteSize());
}

} // namespace

TPhotoShow::TPhotoShow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PhotoShow"));
    setFixedSize(165, 133);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPhotoShow::Clear()
{
    if (busy_ || !showing_)
        return;
    showing_ = false;
    display_ = {};
    scaled_ = {};
    update();
}

void TPhotoShow::Assign(const effects::FrameBitmap& picture)
{
    next_ = picture;
}

QRect TPhotoShow::placement(QSize picture) const
{
    const QRect area = rect();
    if (picture.isEmpty())
        return {};
    if (settings_.Stretch && !settings_.StretchFine)
        return area;
    QSize size = picture;
    if (settings_.Stretch) {
        const effects::Rect fitted = imaging::CentreRect({0, 0, picture.width(), picture.height()},
                                                         {0, 0, area.width(), area.height()});
        if (settings_.Center)
            return QRect(fitted.Left, fitted.Top, fitted.width(), fitted.height());
        size = QSize(fitted.width(), fitted.height());
    }
    if (!settings_.Center)
        return QRect(QPoint(0, 0), size);
    return QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2),
                 size);
}

void TPhotoShow::paintArea(QPainter& painter) const
{
    painter.fillRect(rect(), settings_.Color);
    if (showing_ && !scaled_.isNull())
        painter.drawImage(PictureRect().topLeft(), scaled_);
}

void TPhotoShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintArea(painter);
}

// The part of what the area shows now that the new picture will cover, at the new
// picture's size: the bare background after a clear.
effects::FrameBitmap TPhotoShow::outgoingPicture(QSize picture) const
{
    const uint32_t background = settings_.Color.rgb() & 0xFFFFFFu;
    if (!showing_)
        return effects::FrameBitmap(picture.width(), picture.height(), background);
    QImage area(size(), QImage::Format_RGB32);
    {
        QPainter painter(&area);
        paintArea(painter);
    }
    const QImage part = area.copy(placement(picture))
                            .scaled(picture, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    effects::FrameBitmap outgoing(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(part.constScanLine(y));
        uint32_t* out = outgoing.row(y);
        for (int x = 0; x < picture.width(); ++x)
            out[x] = row[x] & 0xFFFFFFu;
    }
    return outgoing;
}

void TPhotoShow::renderStage(const effects::FrameBitmap& outgoing,
                             const effects::FrameBitmap& incoming, int progress)
{
    // Every stage starts from the outgoing picture; the effect draws the incoming one over
    // it up to this progress.
    copyPixels(outgoing, display_);
    if (progress >= 100) {
        copyPixels(incoming, display_);
    } else if (settings_.Style != 0) {
        const effects::Rect r{0, 0, incoming.width(), incoming.height()};
        effects::EffectTable[settings_.Style].Proc(display_, incoming, r, settings_.Step, progress);
    }
    const QRect target = PictureRect();
    scaled_
        = imageOf(display_).scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    showing_ = true;
    repaint();
}

// Processes the window's events until more than Delay milliseconds have passed since the
// stage began, elapsed milliseconds ago. False when the control went away meanwhile.
bool TPhotoShow::waitForNextStage(qint64 elapsed)
{
    QPointer<TPhotoShow> self(this);
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents();
    while (self && elapsed + clock.elapsed() <= settings_.Delay) {
        QEventLoop loop;
        QTimer::singleShot(int(settings_.Delay - elapsed - clock.elapsed()) + 1, &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
    return !self.isNull();
}

void TPhotoShow::Execute()
{
    if (busy_ || Empty())
        return;
    busy_ = true;
    // Busy ends with the show, also when a stage fails; the control may have gone away
    // during the events processed between stages.
    struct BusyUntilDone {
        QPointer<TPhotoShow> show;
        ~BusyUntilDone()
        {
            if (show)
                show->busy_ = false;
        }
    } done{this};

    // The show owns its picture from here on; a picture assigned during the show waits for
    // the next one.
    const effects::FrameBitmap incoming = std::exchange(next_, {});
    const QSize size(incoming.width(), incoming.height());
    const effects::FrameBitmap outgoing = outgoingPicture(size);
    display_ = effects::FrameBitmap(size.width(), size.height());
    const int step = std::clamp(settings_.Step, 1, 100);

    int progress = 0;
    while (progress < 100) {
        QElapsedTimer stage;
        stage.start();
        progress = progress >= 100 - step ? 100 : progress + step;
        renderStage(outgoing, incoming, progress);
        emit stageShown(progress);
        if (!done.show || !waitForNextStage(stage.elapsed()))
            return;
    }
}

} // namespace app
