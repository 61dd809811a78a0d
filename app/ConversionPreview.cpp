/*
 * Shows encoder frames in a fixed 165 by 133 widget through a FrameBitmap it owns. paintEvent
 * wraps the bitmap's memory in a QImage without copying, or paints black when no picture is held.
 */
#include "ConversionPreview.h"

#include "external/MclDef.h"

#include <QImage>
#include <QPainter>

namespace app {

ConversionPreview::ConversionPreview(QWidget* parent)
    : QWidget(parent)
    , surface_(165, 133, 0)
{
    setObjectName(QStringLiteral("Image2"));
    setFixedSize(surface_.width(), surface_.height());
    // Every pixel is painted here, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ConversionPreview::ShowFrame(const MclImage* image)
{
    MclImgShowInRect(image, surface_, 0, 0, surface_.width(), surface_.height(), 0);
    hasPicture_ = true;
    // repaint paints at once; update would wait for the event loop, which runs only between
    // frames.
    repaint();
}

void ConversionPreview::ClearPicture()
{
    hasPicture_ = false;
    surface_.fill(0);
    update();
}

void ConversionPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!hasPicture_) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The surface's rows are blue, green, red, unused: the memory order of Format_RGB32.
    const QImage image(reinterpret_cast<const uchar*>(surface_.data()), surface_.width(),
                       surface_.height(), qsizetype(surface_.width()) * 4, QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
}

} // namespace app
