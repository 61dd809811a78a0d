#include "PhotoEntry.h"

#include "base/PathText.h"

namespace document {
namespace {

struct IconOfExtension {
    std::string_view extension;
    int icon;
};

constexpr IconOfExtension kPhotoTypes[] = {
    {".BMP", 0}, {".GIF", 1}, {".JPG", 2},  {".JPEG", 2},
    {".JPE", 2}, {".TIF", 3}, {".TIFF", 3}, {".PNG", 4},
};

} // namespace

std::optional<int> PhotoTypeIcon(std::string_view upperExtension)
{
    for (const IconOfExtension& type : kPhotoTypes)
        if (type.extension == upperExtension)
            return type.icon;
    return std::nullopt;
}

int TypeIconOfPath(std::string_view path)
{
    return PhotoTypeIcon(base::UpperAscii(base::FileExtension(path))).value_or(0);
}

std::string_view ListColumnText(const PhotoEntry& entry, int column)
{
    switch (column) {
    case 0:
        return entry.Path;
    case 1:
        return entry.DimensionsText;
    case 2:
        return entry.TypeText;
    case 3:
        return entry.RotationText;
    default:
        return {};
    }
}

} // namespace document
