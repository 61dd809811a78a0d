/*
 * Gives ListModel the music list's four columns, with their alignments and widths, takes each
 * cell's text from document::ListColumnText, and gives every row the same music icon.
 */
#include "MusicListModel.h"

#include "Icons.h"

namespace app {

MusicListModel::MusicListModel(const document::MusicList& music, QObject* parent)
    : ListModel({{"文件名称", Qt::AlignLeft, 200},
                 {"类型", Qt::AlignLeft, 50},
                 {"大小", Qt::AlignRight, 60},
                 {"播放时间 [ hh:mm:ss ]", Qt::AlignRight, 120}},
                parent)
    , music_(music)
    , icon_(MusicIcon())
{
}

std::string_view MusicListModel::entryText(size_t row, int column) const
{
    return document::ListColumnText(music_[row], column);
}

} // namespace app
