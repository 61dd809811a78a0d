/*
 * Draws every icon in code with QPainter onto transparent pixmaps, so no image files are needed.
 * The program icon is laid out on a 32-unit grid and scaled to each of five sizes. The help,
 * photo-type and music icons are fixed 16 x 16 drawings.
 */
#include "Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace app {
namespace {

QPixmap appPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The layout uses 32 units, so at size 16 the scale is 0.5 and the 30-unit strip becomes 15
    // pixels wide.
    p.scale(size / 32.0, size / 32.0);
    // Film strip.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 110));
    p.drawRoundedRect(QRectF(1, 4, 30, 24), 3, 3);
    p.setBrush(QColor(235, 235, 220));
    // Six holes along the top and bottom, 4.6 units apart: the last starts at 3 + 5 × 4.6 = 26 and
    // ends at 28.4, inside the strip's edge at 31.
    for (int i = 0; i < 6; ++i) {
        p.drawRect(QRectF(3 + i * 4.6, 5.5, 2.4, 2));
        p.drawRect(QRectF(3 + i * 4.6, 24.5, 2.4, 2));
    }
    // The photo on it: sky, sun and a hill.
    p.setBrush(QColor(120, 190, 240));
    p.drawRect(QRectF(4, 9, 24, 14));
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPointF(22, 13), 2.5, 2.5);
    QPainterPath hill;
    // The hill starts and ends on the photo's lower edge at y 23, between its sides at x 4 and 28,
    // so it stays inside the photo.
    hill.moveTo(4, 23);
    hill.cubicTo(10, 13, 16, 15, 21, 19);
    hill.cubicTo(24, 17, 26, 17, 28, 19);
    hill.lineTo(28, 23);
    hill.closeSubpath();
    p.setBrush(QColor(70, 160, 70));
    p.drawPath(hill);
    return pixmap;
}

// A small page with a coloured band and the type's initial.
QPixmap typePixmap(const QColor& colour, QChar letter)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::white);
    QPainterPath page;
    // The top-right corner is cut from (10.5, 0.5) to (13.5, 3.5) for a folded page; half-pixel
    // coordinates put the one-pixel pen on whole pixels.
    page.moveTo(2.5, 0.5);
    page.lineTo(10.5, 0.5);
    page.lineTo(13.5, 3.5);
    page.lineTo(13.5, 15.5);
    page.lineTo(2.5, 15.5);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The band covers the lower half of the page, and the letter is centred in that same
    // rectangle.
    p.drawRect(QRectF(1, 7, 14, 8));
    QFont font;
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 7, 14, 8), Qt::AlignCenter, QString(letter));
    return pixmap;
}

} // namespace

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(appPixmap(size));
    return icon;
}

QIcon HelpIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(20, 70, 160));
        p.setBrush(QColor(50, 110, 210));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        QFont font;
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    }
    return QIcon(pixmap);
}

QIcon PhotoTypeIcon(int typeIcon)
{
    struct Look {
        QColor colour;
        char letter;
    };
    const std::array<Look, 7> looks = {{
        {QColor(30, 110, 200), 'B'},
        {QColor(150, 80, 180), 'G'},
        {QColor(220, 110, 30), 'J'},
        {QColor(40, 150, 120), 'T'},
        {QColor(200, 50, 70), 'P'},
        {QColor(90, 120, 40), 'H'},
        {QColor(30, 140, 170), 'W'},
    }};
    // A number outside 0 to 6, such as -1 or 7, falls back to the first look.
    const Look& look = looks.at(size_t(typeIcon >= 0 && typeIcon < 7 ? typeIcon : 0));
    return QIcon(typePixmap(look.colour, QChar(look.letter)));
}

QIcon MusicIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 170));
        p.drawEllipse(QPointF(4.5, 12.5), 2.8, 2.2);
        p.drawEllipse(QPointF(11.5, 10.5), 2.8, 2.2);
        p.drawRect(QRectF(6.3, 2, 1.4, 10.5));
        p.drawRect(QRectF(13.3, 1, 1.4, 9.5));
        QPainterPath beam;
        beam.moveTo(6.3, 2);
        beam.lineTo(14.7, 0.5);
        beam.lineTo(14.7, 3);
        beam.lineTo(6.3, 4.5);
        beam.closeSubpath();
        p.drawPath(beam);
    }
    return QIcon(pixmap);
}

} // namespace app
