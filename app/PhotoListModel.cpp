/*
 * Adapts a read-only PhotoList to ListModel with four columns. Each cell's text comes from
 * document::ListColumnText, and each row's icon is picked by the entry's TypeIcon from seven icons
 * loaded once.
 */
#include "PhotoListModel.h"

#include "Icons.h"

namespace app {

// Columns whose width the list control leaves at its default are 50 pixels wide.
PhotoListModel::PhotoListModel(const document::PhotoList& photos, QObject* parent)
    : ListModel({{"文件名称", Qt::AlignLeft, 260},
                 {"宽／高：", Qt::AlignRight, 100},
                 {"类型", Qt::AlignLeft, 50},
                 {"旋转", Qt::AlignLeft, 50}},
                parent)
    , photos_(photos)
{
    for (int i = 0; i < int(icons_.size()); ++i)
        icons_[size_t(i)] = PhotoTypeIcon(i);
}

std::string_view PhotoListModel::entryText(size_t row, int column) const
{
    return document::ListColumnText(photos_[row], column);
}

QIcon PhotoListModel::entryIcon(size_t row) const
{
    const int icon = photos_[row].TypeIcon;
    // A TypeIcon outside 0 to 6, such as -1 or 7, falls back to icon 0.
    return icons_.at(size_t(icon >= 0 && icon < int(icons_.size()) ? icon : 0));
}

} // namespace app
