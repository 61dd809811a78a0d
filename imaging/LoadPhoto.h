#pragma once

#include "Photo.h"

#include <cstdint>
#include <string>

namespace imaging {

// The frame a photo is going to be fitted into, with its sides in the orientation the
// photo is stored in (see FitTargetFor). Zero sides: no fitting planned.
struct FitTarget {
    int width = 0;
    int height = 0;
};

// The fit target for a frame of W x H and a photo list rotation text: a photo that will
// be turned a quarter turn ("-90", "90") is fitted with its sides exchanged.
FitTarget FitTargetFor(int W, int H, const std::string& rotationText);

// Decodes the photo file at path into the holder; the decoder is chosen by the file name's
// extension alone (see PhotoTypeOfPath): FFmpeg's decoders for JPEG, GIF (first image),
// BMP and PNG (libjpeg for a JPEG shrunk while decoded), libtiff for TIFF, libheif for HEIF
// (HEIC) and libwebp for WebP. Orientation records inside the file (EXIF, HEIF's rotation and
// mirroring) are not applied.
//
// With a fit target, a JPEG at least four times the fitted size along both sides is decoded
// by libjpeg a strip at a time and area averaged as it comes to exactly twice the fitted
// size (JpegShrinkDecoder), so that the fitted picture is as from a full decode; CMYK and
// YCCK JPEGs are decoded by FFmpeg at 1/2, 1/4 or 1/8 of their size instead (the smallest
// still at least twice the fitted size). The holder still reports the full size, so ScaleToFit
// gives exactly the size it would give for a full decode. A PNG, BMP or TIFF worth shrinking
// for the target (WorthShrinking, ShrinkWhileDecoding.h) is decoded at full size and area
// averaged to the same twice-fitted size as its rows are converted to plain colour, never held
// whole in plain colour. Other photos are decoded at full size, a GIF at the size of its first
// image (not of the screen it is drawn on).
//
// No load may take more memory than kPhotoMemoryBudget (PhotoLimits.h): a JPEG is decoded
// smaller still when that is needed, other pictures are refused; a JPEG with more than
// kMaxJpegScans scans, or too many for its size (kMaxJpegScanPixels), is refused too.
//
// Failures throw base::FileError (a std::runtime_error) naming the file, its kind and the
// reason: "<path>: 未知图片文件扩展(.<ext>)" for an unknown extension, otherwise the reason
// (missing file, not a regular file, not of its type, damaged, unsupported variant, picture too
// large). The holder keeps what it held when anything fails.
void LoadPhoto(Photo& holder, const std::string& path, FitTarget target = {});

// Checks, before any conversion, everything about the photo file that can be known without
// decoding its pixels: it is there and readable, its extension names a type, its header is of
// that type and its picture size within the limits (for a TIFF: libtiff reads its first
// directory). Throws base::FileError as LoadPhoto does.
void CheckPhotoFile(const std::string& path);

// A JPEG that ends before its picture does is shown as far as it goes, the rest mid grey, and
// its Photo is marked incomplete(): the caller warns about it.
//
// The same, as a value.
Photo ReadPhoto(const std::string& path, FitTarget target = {});

// The memory LoadPhoto is expected to take for the photo at most, to decide whether another
// photo may be decoded at the same time: for a JPEG from its header (its strip or reduced
// decode for the target included); kPhotoMemoryBudget for other types and for files that
// cannot tell.
int64_t PhotoDecodeMemory(const std::string& path, FitTarget target);

// How many halvings a reduced JPEG decode of a w x h photo may take for the target (above 0,
// the photo is shrunk while decoded):
// 0 to 3, the largest n with both sides at least 2^(n+1) times the fitted size (the reduced
// picture at least twice the fitted size).
int ReducedDecodeLevel(int w, int h, FitTarget target);

} // namespace imaging
