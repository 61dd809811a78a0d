#include "MclImage.h"

#include "BgrToYuv420.h"
#include "MclDef.h"
#include "MclHandle.h"
#include "ffmpeg/AvError.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

using mcl::handle;

namespace {

constexpr int kMaxSide = 4096;

// Gives the image fresh planes of its size unless its own are writable. The encoder may still
// hold a reference to the previous frame's planes (for B-frames); the new picture then goes
// into new planes, with no copy of the old ones.
void makeWritable(MclImage& image)
{
    AVFrame* f = image.frame.get();
    if (f->buf[0] && av_frame_is_writable(f))
        return;
    av_frame_unref(f);
    f->format = AV_PIX_FMT_YUV420P;
    f->width = image.width;
    f->height = image.height;
    av::check(av_frame_get_buffer(f, 0), "allocating an image");
    if (image.bt709)
        f->colorspace = AVCOL_SPC_BT709;
}

// The HD coefficients (BT.709) for a conversion from YUV, both ranges kept: the YUV side is
// limited range, the BGR side full.
void useBt709(SwsContext* s)
{
    int *yuvToRgb = nullptr, *rgbToYuv = nullptr;
    int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(s, &yuvToRgb, &srcRange, &rgbToYuv, &dstRange, &brightness,
                                 &contrast, &saturation)
        < 0)
        throw std::runtime_error("cannot read the colour conversion's coefficients");
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    if (sws_setColorspaceDetails(s, bt709, srcRange, rgbToYuv, dstRange, brightness, contrast,
                                 saturation)
        < 0)
        throw std::runtime_error("cannot convert colours with the BT.709 coefficients");
}

void fillBlack(AVFrame* f)
{
    const int chromaHeight = (f->height + 1) / 2;
    for (int y = 0; y < f->height; ++y)
        std::memset(f->data[0] + y * f->linesize[0], 16, static_cast<size_t>(f->width));
    for (int plane = 1; plane < 3; ++plane)
        for (int y = 0; y < chromaHeight; ++y)
            std::memset(f->data[plane] + y * f->linesize[plane], 128,
                        static_cast<size_t>((f->width + 1) / 2));
}

// Drawing scales the picture: bicubic, with chroma interpolated to every output pixel.
constexpr int kToSurfaceFlags = SWS_BICUBIC | SWS_FULL_CHR_H_INT | SWS_ACCURATE_RND;

SwsContext* cachedScaler(av::SwsPtr& slot, int srcW, int srcH, AVPixelFormat src, int dstW,
                         int dstH, AVPixelFormat dst, int flags, bool bt709)
{
    // sws_getCachedContext frees the context it is given when it cannot reuse it.
    SwsContext* s = sws_getCachedContext(slot.release(), srcW, srcH, src, dstW, dstH, dst, flags,
                                         nullptr, nullptr, nullptr);
    slot.reset(s);
    if (!s)
        throw std::runtime_error("cannot convert a " + std::to_string(srcW) + " x "
                                 + std::to_string(srcH) + " picture to " + std::to_string(dstW)
                                 + " x " + std::to_string(dstH));
    if (bt709) // set each time: a context made anew in the place of the old one has the defaults
        useBt709(s);
    return s;
}

// Scales the image into a w x h block of BGR0 pixels at dst (rows stride bytes apart).
void scaleTo(const MclImage& image, uint8_t* dst, int stride, int w, int h)
{
    SwsContext* s = cachedScaler(image.toSurface, image.width, image.height, AV_PIX_FMT_YUV420P, w,
                                 h, AV_PIX_FMT_BGR0, kToSurfaceFlags, image.bt709);
    uint8_t* planes[4] = {dst, nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    sws_scale(s, image.frame->data, image.frame->linesize, 0, image.height, planes, strides);
}

} // namespace

MclImagePtr MclImgCreate()
{
    return MclImagePtr(std::make_unique<MclImage>().release());
}

void MclImgFree(MclImage* image)
{
    std::unique_ptr<MclImage> owned(image);
}

void MclImgRedim(MclImage* image, int width, int height, int bits)
{
    MclImage& img = handle(image, "MclImgRedim");
    if (bits != 24)
        throw std::invalid_argument("MclImgRedim: only 24-bit images are supported");
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("MclImgRedim: image size " + std::to_string(width) + " x "
                                    + std::to_string(height) + " is out of range");
    img.width = width;
    img.height = height;
    img.bt709 = height >= 720;
    av_frame_unref(img.frame.get());
    img.toSurface.reset();
    makeWritable(img);
    fillBlack(img.frame.get());
}

void MclDIBToImg(MclImage* image, const effects::FrameBitmap& bitmap)
{
    MclImage& img = handle(image, "MclDIBToImg");
    if (bitmap.width() != img.width || bitmap.height() != img.height)
        throw std::invalid_argument("MclDIBToImg: the frame is " + std::to_string(bitmap.width())
                                    + " x " + std::to_string(bitmap.height()) + ", the image "
                                    + std::to_string(img.width) + " x "
                                    + std::to_string(img.height));
    makeWritable(img);
    AVFrame* f = img.frame.get();
    mcl::BgrToYuv420(bitmap.data(), bitmap.width(), img.width, img.height, img.bt709,
                     {.y = f->data[0],
                      .u = f->data[1],
                      .v = f->data[2],
                      .yStride = f->linesize[0],
                      .uStride = f->linesize[1],
                      .vStride = f->linesize[2]});
}

void MclImgShare(MclImage* image, const MclImage* from)
{
    MclImage& img = handle(image, "MclImgShare");
    const MclImage& source = handle(from, "MclImgShare");
    if (&img == &source)
        return;
    av_frame_unref(img.frame.get());
    av::check(av_frame_ref(img.frame.get(), source.frame.get()), "sharing an image");
    img.width = source.width;
    img.height = source.height;
    img.bt709 = source.bt709;
}

void MclImgShowInRect(const MclImage* image, effects::FrameBitmap& surface, int x, int y, int width,
                      int height, int flags)
{
    const MclImage& img = handle(image, "MclImgShowInRect");
    if (flags != 0)
        throw std::invalid_argument("MclImgShowInRect: flags must be 0");
    if (img.width == 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return;
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, surface.width());
    const int bottom = std::min(y + height, surface.height());
    if (left >= right || top >= bottom)
        return;
    if (left == x && top == y && right == x + width && bottom == y + height) {
        scaleTo(img, reinterpret_cast<uint8_t*>(surface.row(y) + x), surface.width() * 4, width,
                height);
        return;
    }
    // The rectangle reaches past the surface: scale the whole of it aside, copy what shows.
    effects::FrameBitmap scaled(width, height);
    scaleTo(img, reinterpret_cast<uint8_t*>(scaled.data()), width * 4, width, height);
    for (int row = top; row < bottom; ++row)
        std::memcpy(surface.row(row) + left, scaled.row(row - y) + (left - x),
                    static_cast<size_t>(right - left) * 4);
}
