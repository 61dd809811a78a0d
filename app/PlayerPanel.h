#pragma once

// The audition player under the music list: the visualisation area Panel15, the now-playing
// strip Panel14 and the buttons play, pause and stop, over the player state machine.

#include "LevelsView.h"

#include "audio/MusicPlayer.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace app {

class PlayerPanel : public QWidget {
    Q_OBJECT

public:
    using SelectedPath = std::function<std::optional<std::string>()>;

    // selectedPath gives the music list's selected entry's path, or nothing. The library is
    // initialised here with the visualisation area's size and 32 bands.
    PlayerPanel(audio::PlayerLibrary& library, LevelsView::DrawLevels drawLevels,
                SelectedPath selectedPath, QWidget* parent);

    const audio::MusicPlayer& player() const { return player_; }

    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    // A click in the music list.
    void rowClicked();

private:
    QToolButton* addButton(const char* name, QStyle::StandardPixmap icon, const char* hint, int x);
    void showState();

    audio::MusicPlayer player_;
    SelectedPath selectedPath_;
    LevelsView* Panel15;
    QLabel* Panel14;
};

} // namespace app
