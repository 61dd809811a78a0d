#pragma once

#include <tiffio.h>

#include <memory>
#include <string>

namespace imaging {

// No single buffer read from a TIFF file, by libtiff or by this program, may exceed this.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t(1) << 30;

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// A TIFF file open for reading, with libtiff's messages for it caught here instead of
// printed: the first error becomes the reason of the exception that reports the failure.
class TiffFile {
public:
    // Throws "<path>: cannot open file: ..." or "<path>: cannot read TIFF: <libtiff's reason>".
    explicit TiffFile(const std::string& path);
    // libtiff keeps a pointer to this object for its messages: it stays where it is.
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    TIFF* get() const { return tif_.get(); }
    const std::string& path() const { return path_; }

    // Throws "<path>: cannot read TIFF: <the first libtiff error, or fallback>".
    [[noreturn]] void fail(const std::string& fallback) const;

private:
    std::string path_;
    std::string firstError_; // declared before tif_: the handler may write it until TIFFClose
    TiffPtr tif_;

    static int keepFirstError(TIFF*, void* self, const char* module, const char* format,
                              va_list args);
};

} // namespace imaging
