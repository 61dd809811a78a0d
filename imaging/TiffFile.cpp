#include "TiffFile.h"

#include "base/FileError.h"
#include "ffmpeg/RegularFile.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

namespace imaging {
namespace {

struct OptionsFree {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

int ignoreWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

} // namespace

int TiffFile::keepFirstError(TIFF*, void* self, const char*, const char* format, va_list args)
{
    auto* file = static_cast<TiffFile*>(self);
    if (file->firstError_.empty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        file->firstError_ = text;
    }
    return 1; // handled: libtiff prints nothing
}

TiffFile::TiffFile(const std::string& path)
    : path_(path)
{
    av::FileDescriptor file = av::OpenRegularFile(path);
    std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options)
        throw std::bad_alloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), &TiffFile::keepFirstError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), &ignoreWarning, nullptr);
    // "m": read with plain reads, not a memory map, so a file cut short while it is read
    // gives a read error rather than a bus error.
    tif_.reset(TIFFFdOpenExt(file.get(), path.c_str(), "rm", options.get()));
    if (!tif_)
        fail("not a TIFF file"); // libtiff leaves the descriptor open on failure
    file.release(); // TIFFClose closes it from now on
}

void TiffFile::fail(const std::string& fallback) const
{
    throw base::FileError(base::FileError::Kind::Damaged, path_,
                          "cannot read TIFF: " + (firstError_.empty() ? fallback : firstError_));
}

} // namespace imaging
