#pragma once

#include "ListModel.h"

#include "document/PhotoList.h"

#include <array>

namespace app {

// The photo list's columns: "文件名称" (with the type icon), "宽／高：", "类型", "旋转".
class PhotoListModel : public ListModel {
public:
    PhotoListModel(const document::PhotoList& photos, QObject* parent);

protected:
    size_t entryCount() const override { return photos_.Count(); }
    std::string_view entryText(size_t row, int column) const override;
    QIcon entryIcon(size_t row) const override;

private:
    const document::PhotoList& photos_;
    std::array<QIcon, 7> icons_;
};

} // namespace app
