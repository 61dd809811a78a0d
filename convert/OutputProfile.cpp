/*
 * Holds the fixed encoder parameter sets, six disc profiles and four MP4 profiles, and picks one
 * for a format and TV system. ProfileName builds the disc name that FindOutputProfile looks up in
 * the disc table, while the MP4 profiles are picked by index instead, since two of them share each
 * name. JobFrameRate gives the job's own frame timing, kept apart from the encoder's rate in the
 * profiles.
 */
#include "OutputProfile.h"

#include <stdexcept>

namespace convert {
namespace {

// One constant quality shared by all four MP4 profiles.
constexpr int kMp4Quality = 20;

// Only the name, frame size, frame rate and byte rate differ between the MP4 profiles; the codecs,
// the sound and the quality are the same for all.
constexpr OutputProfile mp4Profile(const char* name, int width, int height, double rate,
                                   long double bytesPerSecond)
{
    // The bit rates are left at zero because the MP4 video is coded at the constant quality below
    // rather than at a bit rate. Designated initializers must follow the member order of
    // OutputProfile.
    return OutputProfile{
        .Name = name,
        .FrameWidth = width,
        .FrameHeight = height,
        .EncoderFrameRate = rate,
        .Mpeg2 = false,
        .VideoCodec = 5,
        .VideoBitRate = {0, 0, 0},
        .AudioCodec = 3,
        .AudioSampleRate = 48000,
        .AudioChannels = 2,
        .AudioBits = 16,
        .AudioBitRate = 192,
        .BytesPerSecond = bytesPerSecond,
        .SquarePixels = true,
        .Quality = kMp4Quality,
    };
}

} // namespace

// The PAL byte rates are single-precision constants (exact in binary); the NTSC ones are
// extended-precision decimals.
const OutputProfile OutputProfiles[OutputProfileCount] = {
    {
        .Name = "VCD-NTSC",
        .FrameWidth = 352,
        .FrameHeight = 240,
        .EncoderFrameRate = 30000.0 / 1001.0,
        .Mpeg2 = false,
        .VideoCodec = 1,
        .VideoBitRate = {1150, 0, 1151},
        .AudioCodec = 1,
        .AudioSampleRate = 44100,
        .AudioChannels = 2,
        .AudioBits = 16,
        .AudioBitRate = 224,
        .BytesPerSecond = 143763.3L,
    },
    {
        .Name = "VCD-PAL",
        .FrameWidth = 352,
        .FrameHeight = 288,
        .EncoderFrameRate = 25.0,
        .Mpeg2 = false,
        .VideoCodec = 1,
        .VideoBitRate = {1150, 0, 1151},
        .AudioCodec = 1,
        .AudioSampleRate = 44100,
        .AudioChannels = 2,
        .AudioBits = 16,
        .AudioBitRate = 224,
        .BytesPerSecond = 143865.25L,
    },
    {
        .Name = "SVCD-NTSC",
        .FrameWidth = 480,
        .FrameHeight = 480,
        .EncoderFrameRate = 30000.0 / 1001.0,
        .Mpeg2 = true,
        .VideoCodec = 3,
        .VideoBitRate = {2376, 1982, 2420},
        .AudioCodec = 1,
        .AudioSampleRate = 44100,
        .AudioChannels = 2,
        .AudioBits = 16,
        .AudioBitRate = 384,
        .BytesPerSecond = 264535.1L,
    },
    {
        .Name = "SVCD-PAL",
        .FrameWidth = 480,
        .FrameHeight = 576,
        .EncoderFrameRate = 25.0,
        .Mpeg2 = true,
        .VideoCodec = 3,
        .VideoBitRate = {2376, 1982, 2420},
        .AudioCodec = 1,
        .AudioSampleRate = 44100,
        .AudioChannels = 2,
        .AudioBits = 16,
        .AudioBitRate = 384,
        .BytesPerSecond = 266695.4L,
    },
    {
        .Name = "DVD-NTSC",
        .FrameWidth = 720,
        .FrameHeight = 480,
        .EncoderFrameRate = 30000.0 / 1001.0,
        .Mpeg2 = true,
        .VideoCodec = 4,
        .VideoBitRate = {6000, 2500, 8000},
        .AudioCodec = 2,
        .AudioSampleRate = 48000,
        .AudioChannels = 2,
        .AudioBits = 16,
        .AudioBitRate = 384,
        .BytesPerSecond = 383669.4L,
    },
    {
        .Name = "DVD-PAL",
        .FrameWidth = 720,
        .FrameHeight = 576,
        .EncoderFrameRate = 25.0,
        .Mpeg2 = true,
        .VideoCodec = 4,
        .VideoBitRate = {6000, 2500, 8000},
        .AudioCodec = 2,
        .AudioSampleRate = 48000,
        .AudioChannels = 2,
        .AudioBits = 16,
        .AudioBitRate = 384,
        .BytesPerSecond = 397830.5L,
    },
};

// H.264 High profile at constant quality with AAC-LC sound, 16:9 with square pixels. The byte
// rates are the mean rates, sound included, of the sample slideshow of bench/mp4_bench.sh
// (grainy 12-megapixel photos, 3 s each, with their transitions) at that quality: 5.3 and
// 14.0 Mbit/s. Photos with less grain make smaller files; the estimate errs on the large side.
const OutputProfile Mp4Profiles[Mp4ProfileCount] = {
    mp4Profile("MP4-720p", 1280, 720, 30000.0 / 1001.0, 660900.0L),
    mp4Profile("MP4-720p", 1280, 720, 25.0, 660900.0L),
    mp4Profile("MP4-1080p", 1920, 1080, 30000.0 / 1001.0, 1751500.0L),
    mp4Profile("MP4-1080p", 1920, 1080, 25.0, 1751500.0L),
};

// The MP4 names ignore the TV system, so the NTSC and PAL profiles of one MP4 size share a name.
std::string ProfileName(DiscFormat format, TvSystem tv)
{
    if (IsMp4(format))
        return format == DiscFormat::Mp4Hd720 ? "MP4-720p" : "MP4-1080p";
    // Any format that is neither VCD nor SVCD is named DVD; for example SVCD on PAL gives
    // "SVCD-PAL".
    const char* f = format == DiscFormat::VCD ? "VCD" : format == DiscFormat::SVCD ? "SVCD" : "DVD";
    return std::string(f) + (tv == TvSystem::NTSC ? "-NTSC" : "-PAL");
}

// A linear search over the six disc profiles only, so an MP4 name is never found here.
const OutputProfile* FindOutputProfile(const std::string& name)
{
    for (const OutputProfile& p : OutputProfiles)
        if (name == p.Name)
            return &p;
    return nullptr;
}

const OutputProfile& SelectOutputProfile(DiscFormat format, TvSystem tv)
{
    // The dereference relies on ProfileName giving, for every non-MP4 format, a name that is in
    // OutputProfiles.
    if (!IsMp4(format))
        return *FindOutputProfile(ProfileName(format, tv));
    // Mp4Profiles is ordered 720p NTSC, 720p PAL, 1080p NTSC, 1080p PAL. For example 1080p on PAL
    // gives 2 + 1 = 3, the 25 frame/s 1080p profile.
    const int size = format == DiscFormat::Mp4Hd720 ? 0 : 2;
    return Mp4Profiles[size + (tv == TvSystem::NTSC ? 0 : 1)];
}

// NTSC gives 29.97 here, while the encoder is given 30000/1001, about 29.97003.
double JobFrameRate(TvSystem tv)
{
    return tv == TvSystem::NTSC ? 29.97 : 25.0;
}

} // namespace convert
