/*
 * Checks each setting a caller gives and stores it in the encoder's settings, then runs a
 * conversion from them. MclConvert turns the settings into a stream plan and hands the plan, the
 * callbacks, the abort flag and the warning list to an MclRun. RunningGuard marks the encoder busy
 * for the length of that run. This lets MclFree, when called from a callback, postpone releasing
 * the encoder until MclConvert is done with it.
 */
#include "MclEncoder.h"

#include "MclHandle.h"
#include "MclRun.h"
#include "StreamPlan.h"

#include <cmath>
#include <stdexcept>

using mcl::handle;

namespace {

void requireKbps(int kbps, const char* call)
{
    // 0 is accepted, since a minimum rate of 0 means none.
    if (kbps < 0 || kbps > 100000)
        throw std::invalid_argument(std::string(call) + ": bit rate " + std::to_string(kbps)
                                    + " kbit/s is out of range");
}

// The frame rates a disc carries, exactly. A rounded 29.97 would give a video that drifts
// from its sound and that MPEG cannot code.
AVRational discFrameRate(double fps)
{
    // 29.97 is 0.00003 away from 30000/1001, far more than the 1e-9 allowed, so only the exact
    // value passes.
    for (AVRational rate : {AVRational{25, 1}, AVRational{30000, 1001}})
        if (std::fabs(fps - av_q2d(rate)) < 1e-9)
            return rate;
    throw std::invalid_argument("MclVideoSetFrameRate: " + std::to_string(fps)
                                + " frames per second is not a disc frame rate (25 or "
                                  "30000/1001)");
}

// Clears the running flag when a conversion ends, however it ends, and releases the encoder
// then if MclFree was called during the run.
struct RunningGuard {
    explicit RunningGuard(MclEncoder& e)
        : encoder(e)
    {
        encoder.running = true;
    }
    ~RunningGuard()
    {
        // Cleared first so that the MclFree call below releases the encoder instead of postponing
        // again.
        encoder.running = false;
        // After this, the reference held by MclConvert must not be used, since the encoder may be
        // gone.
        if (encoder.freeRequested)
            MclFree(&encoder);
    }
    MclEncoder& encoder;
};

} // namespace

MclEncoderPtr MclCreate()
{
    // The encoder is created by make_unique and then owned by MclEncoderPtr, whose deleter is
    // MclFree; a null pointer passed to MclFree releases nothing.
    return MclEncoderPtr(std::make_unique<MclEncoder>().release());
}

void MclFree(MclEncoder* encoder)
{
    // Freed from inside one of its own callbacks: stop the run and release the encoder when
    // MclConvert returns, since the conversion still uses it until then.
    if (encoder && encoder->running) {
        // The flag is read by RunningGuard's destructor, which releases the encoder once
        // MclConvert unwinds.
        encoder->freeRequested = true;
        // Setting this ends the run early.
        encoder->abortRequested = true;
        return;
    }
    std::unique_ptr<MclEncoder> owned(encoder);
}

void MclAssignVideoSource(MclEncoder* encoder, MclVideoSourceFunc func, void* context)
{
    auto& c = handle(encoder, "MclAssignVideoSource").callbacks;
    c.videoSource = func;
    c.videoSourceContext = context;
}

void MclAssignVideoFunc(MclEncoder* encoder, MclVideoNotifyFunc func, void* context)
{
    auto& c = handle(encoder, "MclAssignVideoFunc").callbacks;
    c.videoNotify = func;
    c.videoNotifyContext = context;
}

void MclAssignAudioSource(MclEncoder* encoder, MclAudioSourceFunc func, void* context)
{
    auto& c = handle(encoder, "MclAssignAudioSource").callbacks;
    c.audioSource = func;
    c.audioSourceContext = context;
}

void MclAssignAudioFunc(MclEncoder* encoder, MclAudioNotifyFunc func, void* context)
{
    auto& c = handle(encoder, "MclAssignAudioFunc").callbacks;
    c.audioNotify = func;
    c.audioNotifyContext = context;
}

void MclVideoSetFileName(MclEncoder* encoder, const std::string& path)
{
    handle(encoder, "MclVideoSetFileName").settings.videoPath = path;
}

void MclAudioSetFileName(MclEncoder* encoder, const std::string& path)
{
    handle(encoder, "MclAudioSetFileName").settings.audioPath = path;
}

void MclEnableMPEG2(MclEncoder* encoder)
{
    handle(encoder, "MclEnableMPEG2").settings.mpeg2 = true;
}

void MclVideoSetFrameRate(MclEncoder* encoder, double framesPerSecond)
{
    handle(encoder, "MclVideoSetFrameRate").settings.frameRate = discFrameRate(framesPerSecond);
}

void MclVideoSetKeepDuration(MclEncoder* encoder, int mode)
{
    handle(encoder, "MclVideoSetKeepDuration");
    // The handle is checked before the mode, so a null handle is reported even when the mode is
    // also wrong.
    if (mode != -1)
        throw std::invalid_argument("MclVideoSetKeepDuration: only -1 (the video lasts as long "
                                    "as its frames) is supported");
}

void MclVideoSetFormat(MclEncoder* encoder, int width, int height, int bits)
{
    auto& s = handle(encoder, "MclVideoSetFormat").settings;
    if (bits != 24)
        throw std::invalid_argument("MclVideoSetFormat: only 24-bit frames are supported");
    if (width < 16 || height < 16 || width > 1920 || height > 1080 || width % 2 || height % 2)
        throw std::invalid_argument("MclVideoSetFormat: frame size " + std::to_string(width) + " x "
                                    + std::to_string(height)
                                    + " is not an even size up to 1920 x 1080");
    s.width = width;
    s.height = height;
}

void MclVideoSetCodec(MclEncoder* encoder, int codec)
{
    // The codec number is checked before the handle, and nothing is stored unless the number is
    // known.
    mcl::muxerLayoutForCodec(codec); // throws for an unknown number
    handle(encoder, "MclVideoSetCodec").settings.videoCodec = codec;
}

void MclVideoSetBitRate(MclEncoder* encoder, int target, int minimum, int maximum)
{
    auto& s = handle(encoder, "MclVideoSetBitRate").settings;
    // All three rates are checked before any is stored, so one bad value leaves the earlier rates
    // as they were.
    for (int kbps : {target, minimum, maximum})
        requireKbps(kbps, "MclVideoSetBitRate");
    // The rate is stored in bit/s as a 64-bit value: 2000 kbit/s becomes 2 000 000.
    s.videoTarget = target * 1000LL;
    s.videoMinimum = minimum * 1000LL;
    s.videoMaximum = maximum * 1000LL;
}

void MclVideoSetQuality(MclEncoder* encoder, int crf)
{
    if (crf < 1 || crf > 51)
        throw std::invalid_argument("MclVideoSetQuality: quality " + std::to_string(crf)
                                    + " is not in 1 ... 51");
    handle(encoder, "MclVideoSetQuality").settings.videoQuality = crf;
}

void MclAudioSetCodec(MclEncoder* encoder, int codec)
{
    if (codec < 1 || codec > 3)
        throw std::invalid_argument("MclAudioSetCodec: audio codec " + std::to_string(codec)
                                    + " is unknown (1: MPEG audio layer II, 2: AC-3, 3: AAC)");
    handle(encoder, "MclAudioSetCodec").settings.audioCodec = codec;
}

void MclAudioSetFormat(MclEncoder* encoder, int sampleRate, int channels, int bits)
{
    auto& s = handle(encoder, "MclAudioSetFormat").settings;
    if (bits != 16 || channels < 1 || channels > 2 || sampleRate <= 0)
        throw std::invalid_argument("MclAudioSetFormat: only 16-bit mono or stereo sound is "
                                    "supported");
    s.sampleRate = sampleRate;
    s.channels = channels;
}

void MclAudioSetBitRate(MclEncoder* encoder, int kbps)
{
    requireKbps(kbps, "MclAudioSetBitRate");
    handle(encoder, "MclAudioSetBitRate").settings.audioBitRate = kbps * 1000LL;
}

void MclSetBitExact(MclEncoder* encoder, bool on)
{
    handle(encoder, "MclSetBitExact").settings.bitExact = on;
}

MclResult MclConvert(MclEncoder* encoder)
{
    MclEncoder& e = handle(encoder, "MclConvert");
    if (e.running)
        throw std::logic_error("MclConvert: this encoder is already converting");
    if (!e.callbacks.videoSource)
        throw std::logic_error("MclConvert: no video source was assigned");
    // Only the warnings of this run are kept, and an MclAbort made before the call does not stop
    // this run.
    e.warnings.clear();
    e.abortRequested = false;
    // A throw from makeStreamPlan comes before the guard exists, so the encoder is never marked
    // running.
    const mcl::StreamPlan plan = mcl::makeStreamPlan(e.settings);
    // The guard is declared before run, so run is destroyed first; the guard's destructor may then
    // free the encoder that run still refers to.
    RunningGuard running(e);
    mcl::MclRun run(plan, e.callbacks, e.abortRequested, e.warnings);
    // The result is taken before both destructors run.
    return run.run();
}

void MclAbort(MclEncoder* encoder)
{
    handle(encoder, "MclAbort").abortRequested = true;
}

const std::vector<std::string>& MclGetWarnings(const MclEncoder* encoder)
{
    return handle(encoder, "MclGetWarnings").warnings;
}
