/*
 * Wires one encoder run together. The encoder calls three static callbacks with the session as
 * context. Video requests and frame notices go to the FrameFeed, and audio requests go to
 * NextAudioFile over the session's MusicFeed. run() blocks in MclConvert until the file is done,
 * and abort() may be called from within those callbacks.
 */
#include "EncoderSession.h"

#include "ApplyOutputProfile.h"

#include "audio/MusicDuration.h"

namespace convert {

// Member order matters: musicNames_ is set up before music_ takes its pointer, and encoder_,
// declared last, is released before both.
EncoderSession::EncoderSession(const EncoderSessionSettings& settings, FrameFeed& frames)
    : frames_(frames)
    , image_(MclImgCreate())
    , musicNames_(MclListCreate())
    , music_{.Names = musicNames_.get(),
             .TotalSeconds = settings.PlaySeconds,
             .FadeOut = settings.FadeOut}
    , encoder_(MclCreate())
{
    const OutputProfile& profile = settings.Profile;
    MclImgRedim(image_.get(), profile.FrameWidth, profile.FrameHeight, 24);
    FillMusicNames(musicNames_.get(), settings.MusicPaths);
    MclEncoder* encoder = encoder_.get();
    // Each callback receives this, so the session must stay put for the run; copying is deleted.
    MclAssignVideoSource(encoder, videoSource, this);
    MclAssignVideoFunc(encoder, frameEncoded, this);
    MclAssignAudioSource(encoder, audioSource, this);
    MclVideoSetFileName(encoder, settings.OutputPath);
    MclAudioSetFileName(encoder, settings.OutputPath);
    ApplyOutputProfile(encoder, profile);
    if (settings.BitExact)
        MclSetBitExact(encoder, true);
}

MclResult EncoderSession::run()
{
    return MclConvert(encoder_.get());
}

void EncoderSession::abort()
{
    // The flag stops a second abort from reaching MclAbort.
    if (abortRequested_)
        return;
    abortRequested_ = true;
    MclAbort(encoder_.get());
}

const std::vector<std::string>& EncoderSession::warnings() const
{
    return MclGetWarnings(encoder_.get());
}

void EncoderSession::videoSource(MclSource* source, void* context)
{
    auto& session = *static_cast<EncoderSession*>(context);
    session.frames_.nextFrame(source, session.image_.get());
}

void EncoderSession::frameEncoded(void* context, const MclImage* image, int frameNumber)
{
    static_cast<EncoderSession*>(context)->frames_.frameEncoded(image, frameNumber);
}

void EncoderSession::audioSource(MclSource* source, int index, void* context)
{
    NextAudioFile(static_cast<EncoderSession*>(context)->music_, source, index,
                  audio::MusicDurationSeconds);
}

} // namespace convert
