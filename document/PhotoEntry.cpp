/*
 * Maps photo file extensions to list icons through one table, which also supplies the extensions
 * the list accepts, and gives the sort texts of a photo entry.
 */
#include "PhotoEntry.h"

#include "base/PathText.h"

namespace document {
namespace {

struct IconOfExtension {
    std::string_view extension;
    int icon;
};

// Matching is exact, so callers pass upper-case extensions with the dot; PhotoExtensions returns
// them in this table's order.
constexpr IconOfExtension kPhotoTypes[] = {
    {".JPG", 2}, {".JPEG", 2}, {".JPE", 2},  {".GIF", 1},  {".BMP", 0},  {".PNG", 4},
    {".TIF", 3}, {".TIFF", 3}, {".HEIC", 5}, {".HEIF", 5}, {".WEBP", 6},
};

} // namespace

std::optional<int> PhotoTypeIcon(std::string_view upperExtension)
{
    for (const IconOfExtension& type : kPhotoTypes)
        if (type.extension == upperExtension)
            return type.icon;
    return std::nullopt;
}

std::vector<std::string_view> PhotoExtensions()
{
    std::vector<std::string_view> extensions;
    for (const IconOfExtension& type : kPhotoTypes)
        extensions.push_back(type.extension);
    return extensions;
}

int TypeIconOfPath(std::string_view path)
{
    // Example: "a.jpeg" looks up ".JPEG" and gets icon 2; an extension the table lacks falls back
    // to icon 0.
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
