#pragma once

// One row of the photo list: the path and the three texts shown after it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace document {

struct PhotoEntry {
    std::string Path; // as the file dialog returned it
    std::string DimensionsText; // "1024 x 768 像素", written by the preview; empty until then
    // The extension upper-cased: "JPG", "JPEG", "JPE", "GIF", "BMP", "PNG", "TIF", "TIFF",
    // "HEIC", "HEIF" or "WEBP".
    std::string TypeText;
    std::string RotationText; // empty, "-90", "0", "90" or "180"
    int TypeIcon = 0; // 0 BMP, 1 GIF, 2 JPEG, 3 TIFF, 4 PNG, 5 HEIF, 6 WebP
    // Texts after the third that the entry's section of a project file held (a later
    // version's columns): not shown, written back when the project is saved.
    std::vector<std::string> ExtraTexts = {};

    bool operator==(const PhotoEntry&) const = default;
};

// The icon of a photo extension (upper-case, dot included), or nothing for an extension
// that is not a photo type.
std::optional<int> PhotoTypeIcon(std::string_view upperExtension);

// The extensions (upper-case, dot included) of the photo types the list takes.
std::vector<std::string_view> PhotoExtensions();

// The icon of a stored path when a project is opened: by its extension, 0 for any other.
int TypeIconOfPath(std::string_view path);

// Column texts for sorting: 0 the path, 1 dimensions, 2 type, 3 rotation.
std::string_view ListColumnText(const PhotoEntry& entry, int column);

} // namespace document
