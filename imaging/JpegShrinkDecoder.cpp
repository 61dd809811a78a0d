#include "JpegShrinkDecoder.h"

#include "RowShrinker.h"

#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace imaging {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decode below (never across C++ frames with destructors).
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (a file cut short, extra bytes) are not printed: the loader has its own check for
// a file that ends early.
void keepQuiet(j_common_ptr)
{
}

bool decodableColours(J_COLOR_SPACE space)
{
    return space == JCS_YCbCr || space == JCS_RGB || space == JCS_GRAYSCALE;
}

// What the decode fills; it lives outside the function that may be jumped out of.
struct Output {
    effects::FrameBitmap picture;
    std::optional<RowShrinker> shrinker;
};

// The libjpeg calls; false when libjpeg gave up, the colours are not ones it is used for or
// the picture is smaller than asked. Only trivially destructible locals live here, so that
// the jump back skips no destructor.
bool decode(jpeg_decompress_struct& cinfo, ErrorManager& err, const uint8_t* data, size_t size,
            Output& out)
{
    if (setjmp(err.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK
        || !decodableColours(cinfo.jpeg_color_space))
        return false;
    cinfo.out_color_space = JCS_EXT_BGRX;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);
    const int width = int(cinfo.output_width), height = int(cinfo.output_height);
    if (out.picture.width() > width || out.picture.height() > height)
        return false;
    out.shrinker.emplace(width, height, out.picture);
    const JSAMPARRAY rows = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                       JPOOL_IMAGE, cinfo.output_width * 4, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        jpeg_read_scanlines(&cinfo, rows, 1);
        out.shrinker->addRow(reinterpret_cast<const uint32_t*>(rows[0]));
    }
    jpeg_finish_decompress(&cinfo);
    return out.shrinker->done();
}

} // namespace

std::optional<effects::FrameBitmap> DecodeJpegShrunk(const uint8_t* data, size_t size, int width,
                                                     int height)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jumpBack;
    err.pub.output_message = keepQuiet;
    Output out{effects::FrameBitmap(width, height), std::nullopt};
    bool ok = false;
    try {
        ok = decode(cinfo, err, data, size, out);
    } catch (...) { // allocations of the shrinker
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        return std::nullopt;
    return std::move(out.picture);
}

} // namespace imaging
