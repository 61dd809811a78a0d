/*
 * A 40 ms timer calls redraw, which lets the draw callback write pixels straight into the widget's
 * own image. paintEvent only copies that image to the screen.
 */
#include "LevelsView.h"

#include <QPainter>

namespace app {

LevelsView::LevelsView(DrawLevels draw, QWidget* parent)
    : QWidget(parent)
    , draw_(std::move(draw))
    , picture_(133, 55, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("Panel15"));
    setFixedSize(picture_.size());
    // The image covers the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.fill(Qt::black);
    timer_.setInterval(40);
    connect(&timer_, &QTimer::timeout, this, &LevelsView::redraw);
}

void LevelsView::setRunning(bool running)
{
    if (running) {
        if (!timer_.isActive())
            timer_.start();
        return;
    }
    timer_.stop();
    redraw();
}

void LevelsView::redraw()
{
    // A FrameBitmap row is blue, green, red, unused: the memory order of Format_RGB32.
    if (draw_)
        draw_(reinterpret_cast<uint32_t*>(picture_.bits()),
              int(picture_.bytesPerLine() / int(sizeof(uint32_t))));
    update();
}

void LevelsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

} // namespace app
