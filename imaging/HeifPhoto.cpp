#include "HeifPhoto.h"

#include "AlphaOnWhite.h"
#include "RowShrinker.h"
#include "ScaleToFit.h"

#include "base/FileError.h"

#include <libheif/heif.h>

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

namespace imaging {
namespace {

using Kind = base::FileError::Kind;

struct ImageFree {
    void operator()(const heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

Kind kindOf(const heif_error& error)
{
    switch (error.code) {
    case heif_error_Unsupported_filetype:
    case heif_error_Unsupported_feature:
        return Kind::Unsupported;
    case heif_error_Memory_allocation_error:
        return Kind::TooLarge;
    default:
        if (error.subcode == heif_suberror_Security_limit_exceeded)
            return Kind::TooLarge;
        return Kind::Damaged;
    }
}

const char* plainReason(Kind kind)
{
    switch (kind) {
    case Kind::Unsupported:
        return "unsupported variant";
    case Kind::TooLarge:
        return "picture too large";
    default:
        return "damaged";
    }
}

void check(const heif_error& error, const std::string& path)
{
    if (error.code == heif_error_Ok)
        return;
    if (error.code == heif_error_Invalid_input && error.subcode == heif_suberror_No_ftyp_box)
        throw base::FileError(Kind::NotOfType, path, "not a HEIF file");
    const Kind kind = kindOf(error);
    const std::string detail = error.message && *error.message ? error.message : "no reason given";
    throw base::FileError(
        kind, path, std::string("cannot decode HEIF: ") + plainReason(kind) + " (" + detail + ")");
}

// One of libheif's interleaved rows, R G B or R G B A bytes, as B G R 0 pixels.
void copyRow(const uint8_t* in, bool alpha, bool premultiplied, uint32_t* out, int width)
{
    if (!alpha) {
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        return;
    }
    if (premultiplied) { // colour already weighted by alpha: add the white it lets through
        for (int x = 0; x < width; ++x, in += 4) {
            const uint32_t white = 255u - in[3];
            out[x] = std::min(255u, in[0] + white) << 16 | std::min(255u, in[1] + white) << 8
                | std::min(255u, in[2] + white);
        }
        return;
    }
    for (int x = 0; x < width; ++x, in += 4)
        out[x] = uint32_t(in[3]) << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    CompositeOnWhite(out, out, size_t(width));
}

} // namespace

void HeifPhoto::ContextFree::operator()(heif_context* context) const
{
    heif_context_free(context);
}

void HeifPhoto::HandleFree::operator()(const heif_image_handle* handle) const
{
    heif_image_handle_release(handle);
}

HeifPhoto::HeifPhoto(const uint8_t* bytes, size_t size, const std::string& path)
    : path_(path)
    , context_(heif_context_alloc())
{
    if (!context_)
        throw std::bad_alloc();
    if (size < 12 || std::string_view(reinterpret_cast<const char*>(bytes) + 4, 4) != "ftyp")
        throw base::FileError(Kind::NotOfType, path, "not a HEIF file");
    check(heif_context_read_from_memory_without_copy(context_.get(), bytes, size, nullptr), path);
    heif_image_handle* handle = nullptr;
    check(heif_context_get_primary_image_handle(context_.get(), &handle), path);
    handle_.reset(handle);
    width_ = heif_image_handle_get_ispe_width(handle);
    height_ = heif_image_handle_get_ispe_height(handle);
    alpha_ = heif_image_handle_has_alpha_channel(handle) != 0;
    premultiplied_ = alpha_ && heif_image_handle_is_premultiplied_alpha(handle) != 0;
    sampleBytes_ = heif_image_handle_get_luma_bits_per_pixel(handle) > 8 ? 2 : 1;
}

HeifPhoto::~HeifPhoto() = default;

int HeifPhoto::bytesPerPixel() const
{
    // YCbCr at up to 4:4:4 beside the RGB(A) conversion, or the conversion beside the picture.
    const int converted = alpha_ ? 4 : 3;
    return std::max(3 * sampleBytes_ + converted, converted + 4);
}

HeifPhoto::Picture HeifPhoto::decode(int fitWidth, int fitHeight) const
{
    std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    if (!options)
        throw std::bad_alloc();
    options->ignore_transformations = 1; // the rotation text turns the picture, once
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    check(heif_decode_image(handle_.get(), &decoded, heif_colorspace_RGB,
                            alpha_ ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                            options.get()),
          path_);
    const std::unique_ptr<const heif_image, ImageFree> image(decoded);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane
        = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    if (!plane || width <= 0 || height <= 0
        || heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved) != 8)
        throw base::FileError(Kind::Damaged, path_,
                              "cannot decode HEIF: the decoder gave no picture");
    // The limits were checked against the size the header gives.
    if (int64_t(width) * height > width_ * height_)
        throw base::FileError(Kind::Damaged, path_,
                              "cannot decode HEIF: damaged (the picture is larger than its "
                              "header says)");
    // Twice the fitted size: area averaging from there gives the fitted picture of a full
    // decode to within rounding (as for a JPEG shrunk while decoded).
    int shrunkWidth = width, shrunkHeight = height;
    if (fitWidth > 0 && fitHeight > 0) {
        const FittedSize fitted = FitSize(width, height, fitWidth, fitHeight);
        shrunkWidth = int(std::min<int64_t>(width, 2 * int64_t(fitted.width)));
        shrunkHeight = int(std::min<int64_t>(height, 2 * int64_t(fitted.height)));
    }
    const bool shrink = shrunkWidth < width || shrunkHeight < height;
    Picture picture{effects::FrameBitmap(shrunkWidth, shrunkHeight), width, height};
    if (!shrink) {
        for (int y = 0; y < height; ++y)
            copyRow(plane + size_t(y) * size_t(stride), alpha_, premultiplied_,
                    picture.pixels.row(y), width);
        return picture;
    }
    RowShrinker shrinker(width, height, picture.pixels);
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        copyRow(plane + size_t(y) * size_t(stride), alpha_, premultiplied_, row.data(), width);
        shrinker.addRow(row.data());
    }
    return picture;
}

} // namespace imaging
