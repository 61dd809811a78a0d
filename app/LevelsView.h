#pragma once

// Panel15, the visualisation area of the music player: while music plays it shows the
// levels of the sound being heard as bars, redrawn about 25 times a second by the player
// layer into the area's own picture.

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace app {

class LevelsView : public QWidget {
    Q_OBJECT

public:
    // Draws the current levels into a picture of the area's size (32 bits per pixel, the
    // given number of pixels from one row to the next).
    using DrawLevels = std::function<void(uint32_t* pixels, int stride)>;

    LevelsView(DrawLevels draw, QWidget* parent);

    // Redraws the levels every 40 ms while running; when stopped, one last drawing shows
    // them as they are (all zero once the player has stopped).
    void setRunning(bool running);
    bool running() const { return timer_.isActive(); }

    // The picture shown now.
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    DrawLevels draw_;
    QImage picture_;
    QTimer timer_;
};

} // namespace app
