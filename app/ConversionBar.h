#pragma once

// The conversion bar along the bottom of the window: "开始转换", the progress bar Gauge1,
// "停止", and below the bar the labels of the current frame (Label8), the play time (Label5)
// and the expected file size (Label4).

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace app {

class ConversionBar : public QFrame {
    Q_OBJECT

public:
    explicit ConversionBar(QWidget* parent);

    QPushButton* btnStartConvert;
    QPushButton* btnStopConvert;
    QProgressBar* Gauge1;
    QLabel* Label8;
    QLabel* Label5;
    QLabel* Label4;

    // Moves the bar, kept within its range.
    void SetPosition(int position);
    // The captions the labels have at program start.
    static const char* const kFrameCaption; // "当前帧："
    static const char* const kPlayTimeCaption; // "播放时间："
    static const char* const kExpectedCaption; // "预期文件大小："
};

} // namespace app
