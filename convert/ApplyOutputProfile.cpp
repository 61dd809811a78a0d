#include "ApplyOutputProfile.h"

#include "OutputProfile.h"

namespace convert {

void ApplyOutputProfile(MclEncoder* encoder, const std::string& name)
{
    const OutputProfile* p = FindOutputProfile(name);
    if (!p)
        return;
    if (p->Mpeg2)
        MclEnableMPEG2(encoder);
    MclVideoSetFrameRate(encoder, p->EncoderFrameRate);
    MclVideoSetKeepDuration(encoder, -1);
    MclVideoSetFormat(encoder, p->FrameWidth, p->FrameHeight, 24);
    MclVideoSetCodec(encoder, p->VideoCodec);
    MclVideoSetBitRate(encoder, p->VideoBitRate[0], p->VideoBitRate[1], p->VideoBitRate[2]);
    MclAudioSetCodec(encoder, p->AudioCodec);
    MclAudioSetFormat(encoder, p->AudioSampleRate, p->AudioChannels, p->AudioBits);
    MclAudioSetBitRate(encoder, p->AudioBitRate);
}

} // namespace convert
