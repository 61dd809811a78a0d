#pragma once

// The page "背景音乐": a view of the slideshow's music list with its commands and, below it,
// the audition player.

#include "LevelsView.h"
#include "ListBinding.h"

#include "audio/PlayerLibrary.h"
#include "document/MusicList.h"

#include <QHBoxLayout>
#include <QWidget>

#include <functional>

namespace app {

class Dialogs;
class MusicListModel;
class PlayerPanel;

class MusicPage : public QWidget {
    Q_OBJECT

public:
    // music: the list shown and edited, which outlives the page.
    MusicPage(Dialogs& dialogs, document::MusicList& music, audio::PlayerLibrary& library,
              LevelsView::DrawLevels drawLevels, QWidget* parent);

    PlayerPanel& Player() { return *player_; }

    // Runs a command from outside the page that edits the list (the project commands).
    void changeEntries(const std::function<void()>& command);

    // The add command with the files already chosen (the dialog, or a drop on the list).
    void addFiles(const QStringList& paths);

    void btnMusicADDClick();
    void btnMusicREMClick();
    void btnMusicClearClick();
    void btnMusicUPClick() { move(true); }
    void btnMusicDownClick() { move(false); }
    void ListView2Click();
    void ListView2ColumnClick(int column);

private:
    void move(bool up);
    void buildButtons(QHBoxLayout* bar);
    void connectList();

    Dialogs& dialogs_;
    document::MusicList& music_;
    MusicListModel* model_;
    ListView* ListView2;
    PlayerPanel* player_;
    ListBinding<document::MusicList> binding_;
};

// The filters of the music file dialog, all music first.
QStringList MusicFileFilters();

} // namespace app
