#pragma once

#include "ListModel.h"

#include "document/MusicList.h"

namespace app {

// The music list's columns: "文件名称" (with the music icon), "类型", "大小",
// "播放时间 [ hh:mm:ss ]".
class MusicListModel : public ListModel {
public:
    MusicListModel(const document::MusicList& music, QObject* parent);

protected:
    size_t entryCount() const override { return music_.Count(); }
    std::string_view entryText(size_t row, int column) const override;
    QIcon entryIcon(size_t) const override { return icon_; }

private:
    const document::MusicList& music_;
    QIcon icon_;
};

} // namespace app
