#pragma once

// Image2, the conversion preview: during a conversion it takes the photo preview's place and
// shows each encoded frame scaled to the whole area.

#include "effects/FrameBitmap.h"

#include <QWidget>

struct MclImage;

namespace app {

class ConversionPreview : public QWidget {
    Q_OBJECT

public:
    explicit ConversionPreview(QWidget* parent);

    // Draws the encoder's image of a frame into the area and repaints it at once.
    void ShowFrame(const MclImage* image);
    // Drops the picture; the area shows black.
    void ClearPicture();
    bool HasPicture() const { return hasPicture_; }
    const effects::FrameBitmap& Surface() const { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    effects::FrameBitmap surface_;
    bool hasPicture_ = false;
};

} // namespace app
