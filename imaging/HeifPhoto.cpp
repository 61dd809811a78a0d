#include "HeifPhoto.h"

#include "AlphaOnWhite.h"
#include "PhotoFileReader.h"
#include "RowShrinker.h"
#include "ScaleToFit.h"
#include "ShrinkWhileDecoding.h"

#include "base/FileError.h"

#include <libheif/heif.h>

#include <algorithm>
#include <new>
#include <optional>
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

[[noreturn]] void throwNoPicture(const std::string& path)
{
    throw base::FileError(Kind::Damaged, path, "cannot decode HEIF: the decoder gave no picture");
}

// The rows of libheif's decoded picture as B G R 0 pixels, an alpha channel laid over white.
// An 8-bit picture comes as libheif's planar R, G, B (and A) conversion of the decoder's
// YCbCr; a deeper one as the interleaved R G B (A) bytes libheif makes from that, rounded to
// 8 bits. Both hold the same values: the interleaved picture is the planar one's samples
// put side by side.
class DecodedRows {
public:
    DecodedRows(const heif_image* image, bool planar, bool alpha, bool premultiplied,
                const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    void copy(int y, uint32_t* out) const;

private:
    struct Plane {
        const uint8_t* bytes = nullptr;
        size_t stride = 0;
    };
    Plane plane(const heif_image* image, heif_channel channel, const std::string& path);

    int width_ = 0;
    int height_ = 0;
    bool planar_;
    bool alpha_;
    bool premultiplied_;
    Plane planes_[4]; // R, G, B, A; or the interleaved bytes first
};

DecodedRows::DecodedRows(const heif_image* image, bool planar, bool alpha, bool premultiplied,
                         const std::string& path)
    : planar_(planar)
    , alpha_(alpha)
    , premultiplied_(premultiplied)
{
    const heif_channel first = planar ? heif_channel_R : heif_channel_interleaved;
    width_ = heif_image_get_width(image, first);
    height_ = heif_image_get_height(image, first);
    if (width_ <= 0 || height_ <= 0)
        throwNoPicture(path);
    if (!planar) {
        planes_[0] = plane(image, heif_channel_interleaved, path);
        return;
    }
    const heif_channel channels[4]
        = {heif_channel_R, heif_channel_G, heif_channel_B, heif_channel_Alpha};
    for (int i = 0; i < (alpha ? 4 : 3); ++i)
        planes_[i] = plane(image, channels[i], path);
}

DecodedRows::Plane DecodedRows::plane(const heif_image* image, heif_channel channel,
                                      const std::string& path)
{
    int stride = 0;
    const uint8_t* bytes = heif_image_get_plane_readonly(image, channel, &stride);
    if (!bytes || stride <= 0 || heif_image_get_bits_per_pixel_range(image, channel) != 8
        || heif_image_get_width(image, channel) != width_
        || heif_image_get_height(image, channel) != height_)
        throwNoPicture(path);
    return {bytes, size_t(stride)};
}

void DecodedRows::copy(int y, uint32_t* out) const
{
    const size_t row = size_t(y);
    if (planar_) {
        const uint8_t* r = planes_[0].bytes + row * planes_[0].stride;
        const uint8_t* g = planes_[1].bytes + row * planes_[1].stride;
        const uint8_t* b = planes_[2].bytes + row * planes_[2].stride;
        for (int x = 0; x < width_; ++x)
            out[x] = uint32_t(r[x]) << 16 | uint32_t(g[x]) << 8 | b[x];
        if (alpha_) {
            const uint8_t* a = planes_[3].bytes + row * planes_[3].stride;
            for (int x = 0; x < width_; ++x)
                out[x] |= uint32_t(a[x]) << 24;
        }
    } else {
        const uint8_t* in = planes_[0].bytes + row * planes_[0].stride;
        const int step = alpha_ ? 4 : 3;
        for (int x = 0; x < width_; ++x, in += step)
            out[x] = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        if (alpha_) {
            in = planes_[0].bytes + row * planes_[0].stride;
            for (int x = 0; x < width_; ++x)
                out[x] |= uint32_t(in[4 * x + 3]) << 24;
        }
    }
    if (!alpha_)
        return;
    if (!premultiplied_) {
        CompositeOnWhite(out, out, size_t(width_));
        return;
    }
    // Colour already weighted by alpha: add the white it lets through.
    for (int x = 0; x < width_; ++x) {
        const uint32_t p = out[x], white = 255u - (p >> 24);
        out[x] = std::min(255u, (p >> 16 & 0xFF) + white) << 16
            | std::min(255u, (p >> 8 & 0xFF) + white) << 8 | std::min(255u, (p & 0xFF) + white);
    }
}

} // namespace

// The photo file, and libheif's reading position in it. A read that fails keeps the file's
// message for the caller: the callbacks answer libheif with a number only.
struct HeifPhoto::Source {
    explicit Source(const std::string& path)
        : file(path)
    {
    }

    PhotoFileAt file;
    int64_t position = 0;
    std::optional<base::FileError> readError;

    static const heif_reader reader;
};

const heif_reader HeifPhoto::Source::reader = {
    1,
    [](void* source) { return static_cast<Source*>(source)->position; },
    [](void* data, size_t size, void* opaque) {
        Source& source = *static_cast<Source*>(opaque);
        try {
            const size_t got = source.file.read(source.position, static_cast<uint8_t*>(data), size);
            source.position += int64_t(got);
            return got == size ? 0 : 1;
        } catch (const base::FileError& e) {
            source.readError = e;
            return 1;
        }
    },
    [](int64_t position, void* opaque) {
        Source& source = *static_cast<Source*>(opaque);
        if (position < 0 || position > source.file.fileBytes())
            return 1;
        source.position = position;
        return 0;
    },
    [](int64_t size, void* opaque) {
        return size <= static_cast<Source*>(opaque)->file.fileBytes()
            ? heif_reader_grow_status_size_reached
            : heif_reader_grow_status_size_beyond_eof;
    },
};

void HeifPhoto::ContextFree::operator()(heif_context* context) const
{
    heif_context_free(context);
}

void HeifPhoto::HandleFree::operator()(const heif_image_handle* handle) const
{
    heif_image_handle_release(handle);
}

HeifPhoto::HeifPhoto(const std::string& path)
    : path_(path)
    , source_(std::make_unique<Source>(path))
    , context_(heif_context_alloc())
{
    if (!context_)
        throw std::bad_alloc();
    uint8_t start[12] = {};
    if (source_->file.read(0, start, sizeof start) < sizeof start
        || std::string_view(reinterpret_cast<const char*>(start) + 4, 4) != "ftyp")
        throw base::FileError(Kind::NotOfType, path, "not a HEIF file");
    check(heif_context_read_from_reader(context_.get(), &Source::reader, source_.get(), nullptr));
    heif_image_handle* handle = nullptr;
    check(heif_context_get_primary_image_handle(context_.get(), &handle));
    handle_.reset(handle);
    width_ = heif_image_handle_get_ispe_width(handle);
    height_ = heif_image_handle_get_ispe_height(handle);
    alpha_ = heif_image_handle_has_alpha_channel(handle) != 0;
    premultiplied_ = alpha_ && heif_image_handle_is_premultiplied_alpha(handle) != 0;
    const int deepest = std::max(heif_image_handle_get_luma_bits_per_pixel(handle),
                                 heif_image_handle_get_chroma_bits_per_pixel(handle));
    sampleBytes_ = deepest > 8 ? 2 : 1;
}

HeifPhoto::~HeifPhoto() = default;

int64_t HeifPhoto::fileBytes() const
{
    return source_->file.fileBytes();
}

void HeifPhoto::check(const heif_error& error) const
{
    if (error.code == heif_error_Ok)
        return;
    if (source_->readError)
        throw *source_->readError;
    if (error.code == heif_error_Invalid_input && error.subcode == heif_suberror_No_ftyp_box)
        throw base::FileError(Kind::NotOfType, path_, "not a HEIF file");
    const Kind kind = kindOf(error);
    const std::string detail = error.message && *error.message ? error.message : "no reason given";
    throw base::FileError(
        kind, path_, std::string("cannot decode HEIF: ") + plainReason(kind) + " (" + detail + ")");
}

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
    // An 8-bit picture is taken as libheif's planar conversion: the interleaved one is made
    // from it, and would be a second whole copy of the picture (72 MB at 24 megapixels).
    // libheif rounds a deeper picture to 8 bits for the interleaved conversion only.
    const bool planar = sampleBytes_ == 1;
    const heif_chroma chroma = planar ? heif_chroma_444
        : alpha_                      ? heif_chroma_interleaved_RGBA
                                      : heif_chroma_interleaved_RGB;
    heif_image* decoded = nullptr;
    check(heif_decode_image(handle_.get(), &decoded, heif_colorspace_RGB, chroma, options.get()));
    const std::unique_ptr<const heif_image, ImageFree> image(decoded);
    const DecodedRows rows(decoded, planar, alpha_, premultiplied_, path_);
    const int width = rows.width(), height = rows.height();
    // The limits were checked against the size the header gives.
    if (int64_t(width) * height > width_ * height_)
        throw base::FileError(Kind::Damaged, path_,
                              "cannot decode HEIF: damaged (the picture is larger than its "
                              "header says)");
    // Twice the fitted size, as for a JPEG shrunk while decoded.
    const FittedSize shrunk = fitWidth > 0 && fitHeight > 0
        ? ShrunkSize(width, height, FitTarget{fitWidth, fitHeight})
        : FittedSize{width, height};
    const bool shrink = shrunk.width < width || shrunk.height < height;
    Picture picture{effects::FrameBitmap(shrunk.width, shrunk.height), width, height};
    if (!shrink) {
        for (int y = 0; y < height; ++y)
            rows.copy(y, picture.pixels.row(y));
        return picture;
    }
    RowShrinker shrinker(width, height, picture.pixels);
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        rows.copy(y, row.data());
        shrinker.addRow(row.data());
    }
    return picture;
}

} // namespace imaging
