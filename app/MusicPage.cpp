/*
 * Builds the music page: a button bar, the list view over a MusicListModel, and the player panel
 * below. Every edit of the list, whether from the buttons, a header click, a drop or
 * changeEntries, runs through binding_.change, the ListBinding over music_, model_ and ListView2.
 * The player reads the selected path through a callback each time it needs it, not from a copy.
 */
#include "MusicPage.h"

#include "ButtonBar.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "MusicListModel.h"
#include "PlayerPanel.h"
#include "Text.h"

#include "audio/MusicDuration.h"

#include <QVBoxLayout>

namespace app {

QStringList MusicFileFilters()
{
    return {
        QString::fromUtf8("所有音乐 (*.wav *.mp3)"),
        QString::fromUtf8("WAV 文件 (*.wav)"),
        QString::fromUtf8("MP3 文件 (*.mp3)"),
    };
}

MusicPage::MusicPage(Dialogs& dialogs, document::MusicList& music, audio::PlayerLibrary& library,
                     LevelsView::DrawLevels drawLevels, QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , music_(music)
    , model_(new MusicListModel(music_, this))
    , ListView2(new ListView(this))
    , player_(new PlayerPanel(
          library, std::move(drawLevels),
          [this] {
              // Asked at the moment the player needs it: the selected entry's path, or nullopt
              // when nothing is selected.
              const std::optional<size_t> selected = music_.Selected();
              return selected ? std::optional<std::string>(music_[*selected].Path) : std::nullopt;
          },
          this))
    , binding_(music_, *model_, *ListView2)
{
    setObjectName(QStringLiteral("musicPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 4);
    layout->setSpacing(3);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    layout->addLayout(bar);
    buildButtons(bar);

    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setListModel(model_);
    // Long paths lose their middle, so that every row still shows its file's name.
    ListView2->setTextElideMode(Qt::ElideMiddle);
    layout->addWidget(ListView2, 1);
    layout->addSpacing(2);
    layout->addWidget(player_, 0, Qt::AlignLeft);
    connectList();
}

void MusicPage::buildButtons(QHBoxLayout* bar)
{
    const auto command = [this](QToolButton* button, void (MusicPage::*handler)()) {
        connect(button, &QToolButton::clicked, this,
                Guarded([this, handler] { (this->*handler)(); }));
    };
    command(AddBarButton(this, bar, "btnMusicADD", "添加文件"), &MusicPage::btnMusicADDClick);
    command(AddBarButton(this, bar, "btnMusicREM", "移除"), &MusicPage::btnMusicREMClick);
    command(AddBarButton(this, bar, "btnMusicClear", "清理列表"), &MusicPage::btnMusicClearClick);
    command(AddBarButton(this, bar, "btnMusicUP", "↑"), &MusicPage::btnMusicUPClick);
    command(AddBarButton(this, bar, "btnMusicDown", "↓"), &MusicPage::btnMusicDownClick);
    bar->addStretch(1);
}

void MusicPage::connectList()
{
    connect(ListView2, &ListView::listClicked, this, Guarded([this] { ListView2Click(); }));
    // Handlers that take an argument cannot go through Guarded directly, so their lambdas wrap the
    // call in RunGuarded.
    connect(ListView2, &ListView::columnClicked, this,
            [this](int column) { RunGuarded([&] { ListView2ColumnClick(column); }); });
    connect(ListView2, &ListView::deletePressed, this, Guarded([this] { btnMusicREMClick(); }));
    connect(ListView2, &ListView::filesDropped, this,
            [this](const QStringList& paths) { RunGuarded([&] { addFiles(paths); }); });
}

void MusicPage::changeEntries(const std::function<void()>& command)
{
    binding_.change(command);
}

void MusicPage::addFiles(const QStringList& paths)
{
    std::vector<std::string> files;
    files.reserve(size_t(paths.size()));
    // Paths from the dialog or a drop are turned into local paths before the add.
    for (const QString& path : paths)
        files.push_back(LocalPath(path));
    // The whole batch is added in one binding change.
    binding_.change([&] { music_.AddFiles(files, audio::MusicDurationText); });
}

void MusicPage::btnMusicADDClick()
{
    const QStringList files
        = dialogs_.openFiles({QString::fromUtf8("打开声音文件"), MusicFileFilters(), {}, {}});
    // An empty result means the dialog was cancelled, and nothing is added.
    if (!files.isEmpty())
        addFiles(files);
}

void MusicPage::btnMusicREMClick()
{
    binding_.change([&] { music_.RemoveSelected(); });
}

void MusicPage::btnMusicClearClick()
{
    binding_.change([&] { music_.Clear(); });
}

void MusicPage::move(bool up)
{
    // change returns the command's result; a move that happened puts the focus back on the list,
    // so that keys act on the list again after the button click.
    const bool moved = binding_.change([&] { return up ? music_.MoveUp() : music_.MoveDown(); });
    if (moved)
        ListView2->setFocus();
}

void MusicPage::ListView2Click()
{
    // Only the player reacts to a row click; the selection itself follows the click in the view.
    player_->rowClicked();
}

void MusicPage::ListView2ColumnClick(int column)
{
    // The sort runs as a binding change, so the view shows the new order.
    binding_.change([&] { music_.SortByColumn(column); });
}

} // namespace app
