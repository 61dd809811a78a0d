#include "JpegShrinkDecoder.h"

#include "RowShrinker.h"

#include <csetjmp>
#include <cstdio>
#include <exception>
#include <span>

extern "C" {
#include <jerror.h>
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

// libjpeg's source of bytes for a file read a piece at a time. At the end of the file (or on
// a read error, kept for the caller) it gives an end-of-image marker, as libjpeg's own
// memory source does, so a file cut short decodes as far as it goes.
struct PieceSource {
    jpeg_source_mgr pub;
    PhotoFilePieces* file;
    PieceWatcher* watcher;
    std::exception_ptr error;
    bool stopped = false; // the watcher ended the decode
};

void startSource(j_decompress_ptr)
{
}

boolean fillSource(j_decompress_ptr cinfo)
{
    static const JOCTET kEndOfImage[2] = {0xff, JPEG_EOI};
    auto* source = reinterpret_cast<PieceSource*>(cinfo->src);
    std::span<const uint8_t> piece;
    if (!source->error && !source->stopped) {
        try {
            piece = source->file->next();
            if (!piece.empty() && source->watcher && source->watcher->stopBefore(piece)) {
                source->stopped = true;
                piece = {};
            }
        } catch (...) {
            source->error = std::current_exception();
        }
    }
    if (piece.empty()) {
        source->pub.next_input_byte = kEndOfImage;
        source->pub.bytes_in_buffer = 2;
        WARNMS(cinfo, JWRN_JPEG_EOF);
    } else {
        source->pub.next_input_byte = piece.data();
        source->pub.bytes_in_buffer = piece.size();
    }
    return TRUE;
}

void skipSource(j_decompress_ptr cinfo, long bytes)
{
    jpeg_source_mgr& source = *cinfo->src;
    while (bytes > long(source.bytes_in_buffer)) {
        bytes -= long(source.bytes_in_buffer);
        fillSource(cinfo);
    }
    if (bytes > 0) {
        source.next_input_byte += bytes;
        source.bytes_in_buffer -= size_t(bytes);
    }
}

void endSource(j_decompress_ptr)
{
}

// Where the decode takes its bytes from: a file held in memory, or one read in pieces.
struct Input {
    const uint8_t* data = nullptr;
    size_t size = 0;
    PieceSource* pieces = nullptr;
};

void setSource(jpeg_decompress_struct& cinfo, const Input& input)
{
    if (!input.pieces) {
        jpeg_mem_src(&cinfo, input.data, static_cast<unsigned long>(input.size));
        return;
    }
    jpeg_source_mgr& source = input.pieces->pub;
    source.init_source = startSource;
    source.fill_input_buffer = fillSource;
    source.skip_input_data = skipSource;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = endSource;
    source.bytes_in_buffer = 0;
    source.next_input_byte = nullptr;
    cinfo.src = &source;
}

// What the decode fills; it lives outside the function that may be jumped out of.
struct Output {
    effects::FrameBitmap picture;
    std::optional<RowShrinker> shrinker;
};

// The libjpeg calls; false when libjpeg gave up, the colours are not ones it is used for or
// the picture is smaller than asked. Only trivially destructible locals live here, so that
// the jump back skips no destructor.
bool decode(jpeg_decompress_struct& cinfo, ErrorManager& err, const Input& input, Output& out)
{
    if (setjmp(err.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    setSource(cinfo, input);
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

std::optional<effects::FrameBitmap> decodeShrunk(const Input& input, int width, int height)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jumpBack;
    err.pub.output_message = keepQuiet;
    Output out{effects::FrameBitmap(width, height), std::nullopt};
    bool ok = false;
    try {
        ok = decode(cinfo, err, input, out);
    } catch (...) { // allocations of the shrinker
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        return std::nullopt;
    return std::move(out.picture);
}

} // namespace

std::optional<effects::FrameBitmap> DecodeJpegShrunk(const uint8_t* data, size_t size, int width,
                                                     int height)
{
    return decodeShrunk({data, size, nullptr}, width, height);
}

std::optional<effects::FrameBitmap> DecodeJpegShrunk(PhotoFilePieces& file, int width, int height,
                                                     PieceWatcher* watcher)
{
    file.rewind();
    PieceSource source{{}, &file, watcher, nullptr};
    std::optional<effects::FrameBitmap> picture
        = decodeShrunk({nullptr, 0, &source}, width, height);
    if (source.error)
        std::rethrow_exception(source.error);
    return picture;
}

} // namespace imaging
