/*
 * Writes HEIC files through libheif's HEVC encoder and WebP files (still or animated) through
 * libwebp, and decodes HEIC files back through libheif as reference pictures. Every writer first
 * turns the packed pixels into interleaved byte rows with rgbBytes. HEIC options add an alpha
 * plane, 10-bit samples, an orientation and an Exif item, and WebP options add an EXIF chunk
 * through the muxer. Every library failure ends in a std::runtime_error that names the step or the
 * path.
 */
#include "PhoneFixtures.h"

#include <libheif/heif.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace phone_fixtures {
namespace {

// Turns a libheif status into an exception carrying libheif's own message, so that each call can
// be checked in one line.
void checkHeif(const heif_error& error, const char* what)
{
    if (error.code != heif_error_Ok)
        throw std::runtime_error(std::string(what) + ": " + error.message);
}

// R G B (A) bytes of the picture, alpha from alphaOf when there is one.
std::vector<uint8_t> rgbBytes(const effects::FrameBitmap& picture, const AlphaOf& alphaOf, bool bgr)
{
    const int channels = alphaOf ? 4 : 3;
    std::vector<uint8_t> bytes(size_t(picture.width()) * picture.height() * channels);
    uint8_t* out = bytes.data();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t p = picture.pixel(x, y);
            // The pixel is read as 0x..RRGGBB and its top byte is ignored; bgr swaps only the red
            // and blue bytes, which is the order libwebp's BGR and BGRA encoders expect.
            const uint8_t r = uint8_t(p >> 16), g = uint8_t(p >> 8), b = uint8_t(p);
            *out++ = bgr ? b : r;
            *out++ = g;
            *out++ = bgr ? r : b;
            // Alpha is asked for pixel by pixel, so a picture has four channels exactly when
            // alphaOf is set.
            if (alphaOf)
                *out++ = alphaOf(x, y);
        }
    return bytes;
}

void writeFile(const std::string& path, const uint8_t* bytes, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
    // The stream is checked after the write, so an unopenable path and a failed write end in the
    // same error.
    if (!out)
        throw std::runtime_error(path + ": cannot write");
}

} // namespace

void WriteHeic(const std::string& path, const effects::FrameBitmap& picture,
               const HeicOptions& options)
{
    std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(),
                                                                   heif_context_free);
    heif_encoder* encoderPointer = nullptr;
    checkHeif(
        heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoderPointer),
        "no HEVC encoder");
    std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoder(encoderPointer,
                                                                   heif_encoder_release);
    // Logging level 0 keeps the encoder quiet during the tests.
    heif_encoder_set_logging_level(encoder.get(), 0);
    heif_encoder_set_lossy_quality(encoder.get(), options.quality);
    heif_encoder_set_parameter_string(encoder.get(), "chroma", options.chroma);

    const int w = picture.width(), h = picture.height();
    // Any depth above 8 takes the 16-bit little-endian layouts, and the sample width is then set
    // by the plane added below.
    const bool alpha = bool(options.alpha), deep = options.bitDepth > 8;
    const heif_chroma layout = deep
        ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
        : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image* imagePointer = nullptr;
    checkHeif(heif_image_create(w, h, heif_colorspace_RGB, layout, &imagePointer),
              "heif_image_create");
    std::unique_ptr<heif_image, void (*)(const heif_image*)> image(imagePointer,
                                                                   heif_image_release);
    checkHeif(heif_image_add_plane(image.get(), heif_channel_interleaved, w, h, options.bitDepth),
              "heif_image_add_plane");
    if (options.premultiplied)
        heif_image_set_premultiplied_alpha(image.get(), 1);
    // The stride may be wider than a row of samples, so rows are copied one at a time to their own
    // offsets.
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    const std::vector<uint8_t> bytes = rgbBytes(picture, options.alpha, false);
    const size_t rowSamples = size_t(w) * (alpha ? 4 : 3);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = bytes.data() + y * rowSamples;
        uint8_t* out = plane + size_t(y) * size_t(stride);
        if (!deep) {
            std::copy_n(in, rowSamples, out);
            continue;
        }
        // Each 8-bit sample is widened to fill the 10-bit range: 255 gives 1020 + 3 = 1023 and 128
        // gives 512 + 2 = 514. It is then stored as two bytes, low byte first, which is why the
        // output index is 2 * i.
        for (size_t i = 0; i < rowSamples; ++i) { // 10 bits, little-endian
            const unsigned v = unsigned(in[i]) * 4 + in[i] / 64;
            out[2 * i] = uint8_t(v);
            out[2 * i + 1] = uint8_t(v >> 8);
        }
    }

    std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> encoding(
        heif_encoding_options_alloc(), heif_encoding_options_free);
    // The option's number (1 to 8) is passed straight on as libheif's orientation value, and
    // libheif records it as rotation and mirror properties.
    encoding->image_orientation = heif_orientation(options.orientation);
    heif_image_handle* handle = nullptr;
    checkHeif(heif_context_encode_image(context.get(), image.get(), encoder.get(), encoding.get(),
                                        &handle),
              "heif_context_encode_image");
    // The Exif item is attached to the encoded image's handle and is written only when bytes were
    // given.
    if (!options.exif.empty())
        checkHeif(heif_context_add_exif_metadata(context.get(), handle, options.exif.data(),
                                                 int(options.exif.size())),
                  "heif_context_add_exif_metadata");
    // The handle may be released before the write because the context holds the encoded image.
    heif_image_handle_release(handle);
    checkHeif(heif_context_write_to_file(context.get(), path.c_str()), "heif write");
}

namespace {

// libheif's decode of the file to 8-bit interleaved bytes as B G R A pixels: as shown (its
// rotation and mirroring applied, alpha left out) or as stored (alpha kept where there is one).
effects::FrameBitmap decodeByLibheif(const std::string& path, bool asStored)
{
    std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(),
                                                                   heif_context_free);
    checkHeif(heif_context_read_from_file(context.get(), path.c_str(), nullptr), "heif read");
    heif_image_handle* handle = nullptr;
    checkHeif(heif_context_get_primary_image_handle(context.get(), &handle), "primary image");
    // Alpha is decoded only for the as-stored picture; the shown picture leaves it out even when
    // the file has one.
    const bool alpha = asStored && heif_image_handle_has_alpha_channel(handle) != 0;
    std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options*)> options(
        heif_decoding_options_alloc(), heif_decoding_options_free);
    // For the as-stored picture libheif is told to skip its rotation and mirroring, so the pixels
    // keep the stored orientation and size.
    options->ignore_transformations = asStored;
    // Deeper files come back as 8-bit samples too, so the loop below can read one byte per
    // channel.
    options->convert_hdr_to_8bit = 1;
    heif_image* image = nullptr;
    const heif_error decoded = heif_decode_image(
        handle, &image, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    // The handle is released before the result is checked, so a failed decode does not keep it
    // alive past the throw.
    heif_image_handle_release(handle);
    checkHeif(decoded, "heif decode");
    std::unique_ptr<heif_image, void (*)(const heif_image*)> owned(image, heif_image_release);
    const int w = heif_image_get_width(image, heif_channel_interleaved);
    const int h = heif_image_get_height(image, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    const int step = alpha ? 4 : 3;
    effects::FrameBitmap pixels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each pixel starts step bytes after the last, with every row at its own stride
            // offset.
            const uint8_t* p = plane + size_t(y) * size_t(stride) + size_t(x) * size_t(step);
            // Packed as alpha, R, G, B from the high byte down; alpha is 0 when it was not
            // decoded.
            pixels.setPixel(x, y,
                            uint32_t(alpha ? p[3] : 0) << 24 | uint32_t(p[0]) << 16
                                | uint32_t(p[1]) << 8 | p[2]);
        }
    return pixels;
}

} // namespace

effects::FrameBitmap ShownByLibheif(const std::string& path)
{
    return decodeByLibheif(path, false);
}

effects::FrameBitmap DecodedByLibheif(const std::string& path)
{
    return decodeByLibheif(path, true);
}

void WriteWebp(const std::string& path, const effects::FrameBitmap& picture,
               const WebpOptions& options)
{
    // The bytes are built in B G R (A) order for the BGR and BGRA encoders below, whose row stride
    // is w * 4 or w * 3.
    const std::vector<uint8_t> bytes = rgbBytes(picture, options.alpha, true);
    const int w = picture.width(), h = picture.height();
    uint8_t* encoded = nullptr;
    size_t size = 0;
    if (options.alpha)
        size = options.lossless ? WebPEncodeLosslessBGRA(bytes.data(), w, h, w * 4, &encoded)
                                : WebPEncodeBGRA(bytes.data(), w, h, w * 4, 95, &encoded);
    else
        size = options.lossless ? WebPEncodeLosslessBGR(bytes.data(), w, h, w * 3, &encoded)
                                : WebPEncodeBGR(bytes.data(), w, h, w * 3, 95, &encoded);
    // libwebp reports failure as an encoded size of 0.
    if (size == 0)
        throw std::runtime_error(path + ": WebP encoding failed");
    // The encoded buffer is freed with WebPFree whenever the function leaves, including by either
    // throw below.
    std::unique_ptr<uint8_t, void (*)(void*)> owned(encoded, WebPFree);
    if (options.exif.empty()) {
        writeFile(path, encoded, size);
        return;
    }
    // The copy_data argument of 1 makes the muxer take its own copy of the encoded image and of
    // the EXIF bytes.
    const WebPData image{encoded, size};
    std::unique_ptr<WebPMux, void (*)(WebPMux*)> mux(WebPMuxCreate(&image, 1), WebPMuxDelete);
    const WebPData exif{options.exif.data(), options.exif.size()};
    WebPData assembled{nullptr, 0};
    // A failure to create the mux, set the EXIF chunk or assemble the file all end in the same
    // error.
    if (!mux || WebPMuxSetChunk(mux.get(), "EXIF", &exif, 1) != WEBP_MUX_OK
        || WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK)
        throw std::runtime_error(path + ": cannot add the EXIF chunk");
    writeFile(path, assembled.bytes, assembled.size);
    WebPDataClear(&assembled);
}

void WriteAnimatedWebp(const std::string& path, const std::vector<effects::FrameBitmap>& frames)
{
    // frames must not be empty; every frame is encoded at the first frame's size.
    const int w = frames.front().width(), h = frames.front().height();
    WebPAnimEncoderOptions animOptions;
    WebPAnimEncoderOptionsInit(&animOptions);
    std::unique_ptr<WebPAnimEncoder, void (*)(WebPAnimEncoder*)> encoder(
        WebPAnimEncoderNew(w, h, &animOptions), WebPAnimEncoderDelete);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    int timestamp = 0;
    for (const effects::FrameBitmap& frame : frames) {
        WebPPicture picture;
        WebPPictureInit(&picture);
        picture.width = w;
        picture.height = h;
        // use_argb is set because lossless encoding takes the ARGB form of the picture.
        picture.use_argb = 1;
        const std::vector<uint8_t> bytes = rgbBytes(frame, {}, false);
        WebPPictureImportRGB(&picture, bytes.data(), w * 3);
        const bool added = WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config);
        WebPPictureFree(&picture);
        if (!added)
            throw std::runtime_error(path + ": cannot add an animation frame");
        // Frames start 100 ms apart.
        timestamp += 100;
    }
    // A null frame ends the animation at the final timestamp, which gives the last frame its 100
    // ms.
    WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr);
    WebPData assembled{nullptr, 0};
    if (!WebPAnimEncoderAssemble(encoder.get(), &assembled))
        throw std::runtime_error(path + ": cannot assemble the animation");
    writeFile(path, assembled.bytes, assembled.size);
    WebPDataClear(&assembled);
}

} // namespace phone_fixtures
