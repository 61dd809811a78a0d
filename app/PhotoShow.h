#pragma once

// TPhotoShow, the preview control: a picture display that animates the change to a new
// picture with a transition effect of the effect table. The effect is drawn at the picture's
// own size, stage by stage, and each stage is shown scaled into the area; between stages the
// window's events are processed, so the show runs on the window's thread without freezing it.

#include "effects/FrameBitmap.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace app {

class TPhotoShow : public QWidget {
    Q_OBJECT

public:
    enum class BackgroundMode { None };

    struct Settings {
        QColor Color = Qt::black; // background of the area
        BackgroundMode BgMode = BackgroundMode::None; // no background picture
        bool Stretch = true; // the picture is scaled to the area ...
        bool StretchFine = true; // ... keeping its proportions
        bool Center = true; // and centred in it
        int Style = 0; // effect table number of the next show; 0: no effect
        int Step = 10; // percentage points of progress per stage
        int Delay = 2; // milliseconds that must pass before the next stage
        bool Threaded = false; // the show always runs on the window's thread
    };

    explicit TPhotoShow(QWidget* parent);

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Drops the shown picture and shows the bare background; refused while busy or when
    // nothing is shown.
    void Clear();
    // Takes a copy of the picture for the next show.
    void Assign(const effects::FrameBitmap& picture);
    // The animated change to the assigned picture; refused while busy or when the assigned
    // picture is empty. Returns when the last stage has been shown.
    void Execute();
    bool Busy() const { return busy_; }
    // The assigned picture is missing or has no pixels.
    bool Empty() const { return next_.empty(); }
    // A picture is shown (a show has drawn at least one stage since the last clear).
    bool Showing() const { return showing_; }
    void RepaintNow() { repaint(); }

    // What the area shows: the last stage drawn, at the picture's own size, and where in the
    // area it is shown.
    const effects::FrameBitmap& ShownPicture() const { return display_; }
    QRect PictureRect() const { return placement(QSize(display_.width(), display_.height())); }

signals:
    // A stage has been drawn and shown (progress 1 ... 100).
    void stageShown(int progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect placement(QSize picture) const;
    void paintArea(QPainter& painter) const;
    effects::FrameBitmap outgoingPicture(QSize picture) const;
    void renderStage(const effects::FrameBitmap& outgoing, const effects::FrameBitmap& incoming,
                     int progress);
    bool waitForNextStage(qint64 elapsed);

    Settings settings_;
    effects::FrameBitmap next_; // the picture of the next show
    effects::FrameBitmap display_; // the stage on screen, at the picture's size
    QImage scaled_; // display_ as painted into the area
    bool showing_ = false;
    bool busy_ = false;
};

} // namespace app
