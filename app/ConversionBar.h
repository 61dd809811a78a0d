#pragma once

// The conversion bar along the bottom of the window: "开始转换", the progress bar Gauge1,
// "停止", and below the bar the labels of the current frame (Label8), the play time (Label5)
// and the expected file size (Label4). The conversion shows its plan and its frames here.

#include "convert/ConversionPlan.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace app {

class ConversionBar : public QFrame {
    Q_OBJECT

public:
    explicit ConversionBar(QWidget* parent);

    // The run's total frames as the bar's range, its play time and expected file size.
    void showPlan(const convert::ConversionPlan& plan);
    // A frame (numbered from 0) was encoded: the bar and the current-frame label follow it.
    void showFrame(int frameNumber, int totalFrames);
    // The labels' captions after a run.
    void resetCaptions();
    // Moves the bar, kept within its range.
    void SetPosition(int position);
    // "开始转换" is disabled while a run goes on; "停止" never is.
    void setStartEnabled(bool enabled);

    // The captions the labels have at program start.
    static const char* const kFrameCaption; // "当前帧："
    static const char* const kPlayTimeCaption; // "播放时间："
    static const char* const kExpectedCaption; // "预期文件大小："

signals:
    void startClicked();
    void stopClicked();

private:
    QPushButton* btnStartConvert;
    QPushButton* btnStopConvert;
    QProgressBar* Gauge1;
    QLabel* Label8;
    QLabel* Label5;
    QLabel* Label4;
};

} // namespace app
