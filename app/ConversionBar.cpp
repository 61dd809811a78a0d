/*
 * Builds the fixed-position bar at the bottom of the window and turns a conversion's plan and
 * frames into the gauge's range and position and the label texts. The buttons only relay clicks
 * through startClicked and stopClicked. showPlan should come before showFrame: until then the
 * gauge's range is 0 to 100, and later positions are clamped to it. resetCaptions restores the
 * labels after a run.
 */
#include "ConversionBar.h"

#include "Text.h"

#include <QStyle>

#include <algorithm>

namespace app {

const char* const ConversionBar::kFrameCaption = "当前帧：";
const char* const ConversionBar::kPlayTimeCaption = "播放时间：";
const char* const ConversionBar::kExpectedCaption = "预期文件大小：";

namespace {

// Every label sits on one row at y 26, just under the gauge, which spans y 6 to 24.
QLabel* addLabel(QWidget* parent, const char* name, const char* caption, int x, int width)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, 26, width, 18);
    return label;
}

} // namespace

ConversionBar::ConversionBar(QWidget* parent)
    : QFrame(parent)
    , btnStartConvert(new QPushButton(QString::fromUtf8("开始转换"), this))
    , btnStopConvert(new QPushButton(QString::fromUtf8("停止"), this))
    , Gauge1(new QProgressBar(this))
    , Label8(addLabel(this, "Label8", kFrameCaption, 100, 150))
    , Label5(addLabel(this, "Label5", kPlayTimeCaption, 262, 140))
    , Label4(addLabel(this, "Label4", kExpectedCaption, 414, 160))
{
    setObjectName(QStringLiteral("conversionBar"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);

    btnStartConvert->setObjectName(QStringLiteral("btnStartConvert"));
    btnStartConvert->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    btnStartConvert->setGeometry(6, 6, 86, 37);
    connect(btnStartConvert, &QPushButton::clicked, this, &ConversionBar::startClicked);

    btnStopConvert->setObjectName(QStringLiteral("btnStopConvert"));
    btnStopConvert->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    btnStopConvert->setGeometry(583, 6, 86, 37);
    connect(btnStopConvert, &QPushButton::clicked, this, &ConversionBar::stopClicked);

    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(100, 6, 475, 18);
    // This range holds only until showPlan replaces it with the run's frame count.
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    QPalette blue = Gauge1->palette();
    blue.setColor(QPalette::Highlight, QColor(0, 64, 224));
    Gauge1->setPalette(blue);
}

void ConversionBar::showPlan(const convert::ConversionPlan& plan)
{
    // Label4 gets the size text alone with no caption, unlike Label5; a plan of 0 frames gives the
    // range 0 to 0.
    Gauge1->setRange(0, plan.TotalFrames);
    Label5->setText(QString::fromUtf8(kPlayTimeCaption) + Q(plan.PlayTimeText));
    Label4->setText(Q(plan.ExpectedSizeText));
}

void ConversionBar::showFrame(int frameNumber, int totalFrames)
{
    // Frames count from 0. Frame 0 of 250 moves the bar to 1 and the label reads "当前帧：1/250". The
    // last frame, 249, fills the bar at 250.
    SetPosition(frameNumber + 1);
    Label8->setText(QString::fromUtf8(kFrameCaption) + QString::number(frameNumber + 1)
                    + QLatin1Char('/') + QString::number(totalFrames));
}

void ConversionBar::resetCaptions()
{
    Label8->setText(QString::fromUtf8(kFrameCaption));
    // ASCII ':' on purpose (start-up has '：'): the window has always shown it so after a run.
    Label5->setText(QString::fromUtf8("播放时间:"));
    Label4->setText(QString::fromUtf8(kExpectedCaption));
}

void ConversionBar::SetPosition(int position)
{
    // QProgressBar leaves its value unchanged when asked for one outside its range. Clamping moves
    // it to the edge instead: with range 0 to 250, 300 shows as 250 and -1 as 0.
    Gauge1->setValue(std::clamp(position, Gauge1->minimum(), Gauge1->maximum()));
}

void ConversionBar::setStartEnabled(bool enabled)
{
    btnStartConvert->setEnabled(enabled);
}

} // namespace app
