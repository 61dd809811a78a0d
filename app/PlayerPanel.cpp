/*
 * Builds the audition player panel: a sunken silver frame holding the LevelsView area and the
 * now-playing strip, with play, pause and stop to its right. Each button, and each click in the
 * music list, calls the MusicPlayer, passing the path from selectedPath_ where the call takes one.
 * Then showState rewrites the strip and the area's running flag from the player's state. The
 * library is initialised last, from the area's size.
 */
#include "PlayerPanel.h"

#include "ErrorReport.h"
#include "Text.h"

#include <QFrame>
#include <QStyle>

namespace app {
namespace {

// The frame: 137 x 81 with a lowered bevel; the area fills it above the 22-pixel strip.
constexpr int kFrameWidth = 137;
constexpr int kFrameHeight = 81;
constexpr int kBevel = 2;
constexpr int kStripHeight = 22;
// The buttons are square and as tall as the strip.
constexpr int kButtonSize = 22;

} // namespace

PlayerPanel::PlayerPanel(audio::PlayerLibrary& library, LevelsView::DrawLevels drawLevels,
                         SelectedPath selectedPath, QWidget* parent)
    : QWidget(parent)
    , player_(library)
    , selectedPath_(std::move(selectedPath))
{
    setObjectName(QStringLiteral("PlayerPanel"));
    // 137 + 6 + 3 * (22 + 2) = 215 wide and 81 high: the frame, a 6-pixel gap and three buttons
    // with 2 pixels after each.
    setFixedSize(kFrameWidth + 6 + 3 * (kButtonSize + 2), kFrameHeight);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Panel13"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(kBevel);
    // Without auto fill, the silver window colour would not be painted.
    frame->setAutoFillBackground(true);
    QPalette silver = frame->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    frame->setPalette(silver);
    frame->setGeometry(0, 0, kFrameWidth, kFrameHeight);

    Panel15 = new LevelsView(std::move(drawLevels), frame);
    // Placed inside the bevel; its size comes from LevelsView.
    Panel15->move(kBevel, kBevel);

    Panel14 = new QLabel(frame);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    Panel14->setAlignment(Qt::AlignCenter);
    // The strip sits at the bottom of the frame inside the bevel: y 81 - 2 - 22 = 57, width 137 -
    // 4 = 133.
    Panel14->setGeometry(kBevel, kFrameHeight - kBevel - kStripHeight, kFrameWidth - 2 * kBevel,
                         kStripHeight);
    // The strip stays readable while the page is disabled (during a conversion): the
    // disabled grey would barely show on the silver frame.
    QPalette strip = Panel14->palette();
    strip.setColor(QPalette::Disabled, QPalette::WindowText,
                   strip.color(QPalette::Active, QPalette::WindowText));
    Panel14->setPalette(strip);

    // Play starts at x 143, and pause and stop follow at 167 and 191.
    const int x = kFrameWidth + 6;
    auto* play = addButton("btnPlay", QStyle::SP_MediaPlay, "播放声音", x);
    auto* pause = addButton("btnPause", QStyle::SP_MediaPause, "暂停", x + kButtonSize + 2);
    auto* stop = addButton("btnStop", QStyle::SP_MediaStop, "停止", x + 2 * (kButtonSize + 2));
    connect(play, &QToolButton::clicked, this, Guarded([this] { btnPlayClick(); }));
    connect(pause, &QToolButton::clicked, this, Guarded([this] { btnPauseClick(); }));
    connect(stop, &QToolButton::clicked, this, Guarded([this] { btnStopClick(); }));

    // This comes after Panel15 exists, since the library is initialised with its size.
    library.init(Panel15->width(), Panel15->height(), 32);
}

QToolButton* PlayerPanel::addButton(const char* name, QStyle::StandardPixmap icon, const char* hint,
                                    int x)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(style()->standardIcon(icon));
    button->setIconSize(QSize(14, 14));
    button->setAutoRaise(true);
    button->setToolTip(QString::fromUtf8(hint));
    // y = 81 - 22 = 59, so the buttons' bottoms line up with the frame's.
    button->setGeometry(x, kFrameHeight - kButtonSize, kButtonSize, kButtonSize);
    return button;
}

void PlayerPanel::btnPlayClick()
{
    // The selected path is read at the moment of the click and may be empty.
    player_.Play(selectedPath_());
    showState();
}

void PlayerPanel::btnPauseClick()
{
    player_.Pause();
    showState();
}

void PlayerPanel::btnStopClick()
{
    player_.Stop();
    showState();
}

void PlayerPanel::rowClicked()
{
    player_.RowClick(selectedPath_());
    showState();
}

void PlayerPanel::showState()
{
    // The name is elided in the middle to the strip's width less 6 pixels; the tooltip keeps the
    // full name.
    const QString name = FromLocalPath(player_.StripText());
    Panel14->setText(
        Panel14->fontMetrics().elidedText(name, Qt::ElideMiddle, Panel14->width() - 6));
    Panel14->setToolTip(name);
    // The area runs while the player plays or is paused, and stops otherwise.
    Panel15->setRunning(player_.Playing() || player_.Paused());
}

} // namespace app
