#pragma once

#include "effects/FrameBitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct heif_context;
struct heif_image_handle;
struct heif_error;

namespace imaging {

// The primary image of a HEIF file (HEIC: HEVC pictures in HEIF boxes), read with libheif.
// Opening parses the boxes only; decode() decodes the pixels. libheif reads the parts of the
// file it needs through the open file, so the file is never held whole beside libheif's copy
// of the picture's coded data and the decoder's own. The picture comes as it is stored:
// rotation, mirroring and cropping recorded in the file are not applied (the photo list's
// rotation text turns it, see PhotoFileOrientation). Failures throw base::FileError
// "<path>: cannot decode HEIF: <plain reason> (<libheif's text>)", or "<path>: not a HEIF
// file".
class HeifPhoto {
public:
    // Opens the file as every photo file is opened (PhotoFileAt); a file libheif cannot read
    // throws as decode() does, a file that is no HEIF file "<path>: not a HEIF file".
    explicit HeifPhoto(const std::string& path);
    ~HeifPhoto();
    HeifPhoto(const HeifPhoto&) = delete;
    HeifPhoto& operator=(const HeifPhoto&) = delete;

    // The file's size when it was opened.
    int64_t fileBytes() const;
    // The size the header gives (libheif's grid writer gives it turned, so only the number of
    // pixels is certain).
    int64_t width() const { return width_; }
    int64_t height() const { return height_; }

    // The most memory a decode takes per pixel: the decoder's YCbCr picture beside libheif's
    // RGB(A) conversion of it, then that conversion beside the picture it is copied to.
    int bytesPerPixel() const;

    // The picture, 8 bits per colour; an alpha channel is laid over white. With a frame of
    // fitWidth x fitHeight to fit it into, a picture more than twice the fitted size is area
    // averaged to twice that size row by row as it is copied out of libheif's buffer, so that
    // the full-size picture is never held a second time; width and height stay the full size.
    struct Picture {
        effects::FrameBitmap pixels;
        int width = 0;
        int height = 0;
    };
    Picture decode(int fitWidth = 0, int fitHeight = 0) const;

private:
    struct Source; // the open file and where libheif reads in it
    struct ContextFree {
        void operator()(heif_context* context) const;
    };
    struct HandleFree {
        void operator()(const heif_image_handle* handle) const;
    };

    std::string path_;
    std::unique_ptr<Source> source_; // outlives the context, which reads through it
    std::unique_ptr<heif_context, ContextFree> context_;
    std::unique_ptr<const heif_image_handle, HandleFree> handle_;
    int64_t width_ = 0;
    int64_t height_ = 0;
    bool alpha_ = false;
    bool premultiplied_ = false;
    int sampleBytes_ = 1;

    // Throws for a libheif failure; a failure to read the file gives the file's own message.
    void check(const heif_error& error) const;
};

} // namespace imaging
