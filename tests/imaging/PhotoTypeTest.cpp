/*
 * Checks that PhotoTypeOfPath chooses a photo type from the last extension of a path, whatever its
 * letter case. An unknown or missing extension must throw std::runtime_error whose message names
 * that extension.
 */
#include "imaging/PhotoFileType.h"

#include <gtest/gtest.h>

using namespace imaging;

TEST(PhotoTypeOfPath, ChoosesByExtensionWithoutCase)
{
    struct Case {
        const char* path;
        PhotoType type;
    };
    // Only the last extension decides, so old.photo.jpg is a JPEG.
    const Case cases[] = {
        {"IMG.JPEG", PhotoType::Jpeg},      {"img.Jpe", PhotoType::Jpeg},
        {"a/b/c.jpg", PhotoType::Jpeg},     {"x.png", PhotoType::Png},
        {"X.GIF", PhotoType::Gif},          {"scan.Bmp", PhotoType::Bitmap},
        {"p.tif", PhotoType::Tiff},         {"p.TIFF", PhotoType::Tiff},
        {"old.photo.jpg", PhotoType::Jpeg}, {"IMG_0001.HEIC", PhotoType::Heif},
        {"p.heif", PhotoType::Heif},        {"web.WebP", PhotoType::Webp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhotoTypeOfPath(c.path), c.type) << c.path;
}

TEST(PhotoTypeOfPath, UnknownExtensionsFailWithTheExtension)
{
    struct Case {
        const char* path;
        const char* message;
    };
    // A missing extension and a trailing dot both report an empty extension, and photo.jpg.txt
    // reports .txt rather than .jpg.
    const Case cases[] = {
        {"photo.svg", "未知图片文件扩展(.svg)"},
        {"clip.heics", "未知图片文件扩展(.heics)"},
        {"photo.jpg.txt", "未知图片文件扩展(.txt)"},
        {"photo", "未知图片文件扩展(.)"},
        {"holiday.jpg/photo", "未知图片文件扩展(.)"}, // a dot in a folder name does not count
        {"photo.", "未知图片文件扩展(.)"},
        {"photo.jpgx", "未知图片文件扩展(.jpgx)"},
    };
    for (const Case& c : cases) {
        try {
            PhotoTypeOfPath(c.path);
            // ADD_FAILURE records the failure but lets the loop go on, so every path is checked.
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
