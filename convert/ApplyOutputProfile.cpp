/*
 * Passes an output profile's video and audio settings to the encoder, or first finds a profile by
 * name.
 */
#include "ApplyOutputProfile.h"

namespace convert {

void ApplyOutputProfile(MclEncoder* encoder, const OutputProfile& p)
{
    if (p.Mpeg2)
        MclEnableMPEG2(encoder);
    MclVideoSetFrameRate(encoder, p.EncoderFrameRate);
    MclVideoSetKeepDuration(encoder, -1);
    MclVideoSetFormat(encoder, p.FrameWidth, p.FrameHeight, 24);
    MclVideoSetCodec(encoder, p.VideoCodec);
    MclVideoSetBitRate(encoder, p.VideoBitRate[0], p.VideoBitRate[1], p.VideoBitRate[2]);
    // A quality of zero or less makes no quality call at all.
    if (p.Quality > 0)
        MclVideoSetQuality(encoder, p.Quality);
    MclAudioSetCodec(encoder, p.AudioCodec);
    MclAudioSetFormat(encoder, p.AudioSampleRate, p.AudioChannels, p.AudioBits);
    MclAudioSetBitRate(encoder, p.AudioBitRate);
}

void ApplyOutputProfile(MclEncoder* encoder, const std::string& name)
{
    // An unknown name finds no profile, and the encoder is left as it was.
    if (const OutputProfile* p = FindOutputProfile(name))
        ApplyOutputProfile(encoder, *p);
}

} // namespace convert
