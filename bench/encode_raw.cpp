// The encoder alone, on frames prepared beforehand: raw BGR0 frames of the output frame size,
// one after another in a file, go through the same encoder session as a conversion (the
// profile's settings, the same music feed, the same per-frame hand-over) with no photo
// decoding and no effects, so that a conversion's time can be set against the encoder's own.
//
//   encode_raw FRAMES.bgr0 -o OUT.mpg [--music FILE...] [--format vcd|svcd|dvd]
//              [--tv ntsc|pal] [--bit-exact]
//
// --bit-exact writes the bit-exact output that a conversion with a seed writes.

#include "convert/EncoderSession.h"
#include "convert/Estimates.h"
#include "convert/OutputProfile.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    std::string framesPath;
    std::string outputPath;
    std::vector<std::string> musicPaths;
    convert::DiscFormat format = convert::DiscFormat::VCD;
    convert::TvSystem tv = convert::TvSystem::NTSC;
    bool bitExact = false;
};

convert::DiscFormat parseFormat(const std::string& text)
{
    if (const auto format = convert::DiscFormatNamed(text))
        return *format;
    throw UsageError("--format must be vcd, svcd or dvd, not \"" + text + "\"");
}

convert::TvSystem parseTv(const std::string& text)
{
    if (const auto tv = convert::TvSystemNamed(text))
        return *tv;
    throw UsageError("--tv must be ntsc or pal, not \"" + text + "\"");
}

// "--music" takes every plain argument after it; the one plain argument elsewhere is the
// frame file.
Options parseOptions(const std::vector<std::string>& args)
{
    Options o;
    bool inMusic = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError(a + " needs a value");
            return args[++i];
        };
        const bool option = a.size() > 1 && a[0] == '-';
        if (option)
            inMusic = false;
        if (a == "--music")
            inMusic = true;
        else if (a == "-o")
            o.outputPath = value();
        else if (a == "--format")
            o.format = parseFormat(value());
        else if (a == "--tv")
            o.tv = parseTv(value());
        else if (a == "--bit-exact")
            o.bitExact = true;
        else if (option)
            throw UsageError("unknown option " + a);
        else if (inMusic)
            o.musicPaths.push_back(a);
        else if (o.framesPath.empty())
            o.framesPath = a;
        else
            throw UsageError("unexpected argument \"" + a + "\"");
    }
    if (o.framesPath.empty() || o.outputPath.empty())
        throw UsageError("give the raw frame file and -o OUT.mpg");
    return o;
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Hands over the frames of the file one after the other and finishes at its end.
class RawFrames final : public convert::FrameFeed {
public:
    RawFrames(const std::string& path, int width, int height)
        : file_(std::fopen(path.c_str(), "rb"))
        , frame_(width, height)
        , previous_(width, height)
    {
        if (!file_)
            throw std::runtime_error(path + ": cannot open the raw frame file");
        std::fseek(file_.get(), 0, SEEK_END);
        count_ = int32_t(std::ftell(file_.get()) / long(frame_.byteSize()));
        std::fseek(file_.get(), 0, SEEK_SET);
    }

    int32_t count() const { return count_; }
    int handed() const { return handed_; }

    void nextFrame(MclSource* source, MclImage* image) override
    {
        if (std::fread(frame_.data(), 1, frame_.byteSize(), file_.get()) != frame_.byteSize()) {
            MclSourceFinished(source);
            return;
        }
        // A frame that changes after a held stretch opens a group, as a photo's first frame
        // does in a conversion.
        const bool held
            = handed_ > 0 && std::memcmp(previous_.data(), frame_.data(), frame_.byteSize()) == 0;
        if (handed_ > 0 && !held && previousHeld_)
            MclSourceStartGroup(source);
        previousHeld_ = held;
        std::memcpy(previous_.data(), frame_.data(), frame_.byteSize());
        MclDIBToImg(image, frame_);
        MclSourceSetImage(source, image);
        ++handed_;
    }
    void frameEncoded(const MclImage*, int) override { }

private:
    std::unique_ptr<FILE, FileCloser> file_;
    effects::FrameBitmap frame_;
    effects::FrameBitmap previous_;
    bool previousHeld_ = false;
    int32_t count_ = 0;
    int handed_ = 0;
};

int encodeRaw(const Options& o)
{
    const convert::OutputProfile& profile = convert::SelectOutputProfile(o.format, o.tv);
    RawFrames frames(o.framesPath, profile.FrameWidth, profile.FrameHeight);
    convert::EncoderSession session(
        {.Profile = profile,
         .OutputPath = o.outputPath,
         .MusicPaths = o.musicPaths,
         .PlaySeconds = convert::TotalSeconds(frames.count(), convert::JobFrameRate(o.tv)),
         .BitExact = o.bitExact},
        frames);
    session.run();
    for (const std::string& w : session.warnings())
        std::fprintf(stderr, "warning: %s\n", w.c_str());
    std::printf("encoded %d raw frames (%s): %s\n", frames.handed(), profile.Name,
                o.outputPath.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    av_log_set_level(AV_LOG_ERROR);
    try {
        return encodeRaw(parseOptions(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const UsageError& e) {
        std::fprintf(stderr,
                     "encode_raw: %s\nusage: encode_raw FRAMES.bgr0 -o OUT.mpg [--music FILE...] "
                     "[--format vcd|svcd|dvd] [--tv ntsc|pal] [--bit-exact]\n",
                     e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "encode_raw: %s\n", e.what());
        return 1;
    }
}
