#pragma once

#include "external/MclDef.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// The six output profiles as the conversion job gives them to the encoder.
struct Profile {
    std::string name;
    int width, height;
    double frameRate;
    bool mpeg2;
    int videoCodec;
    int videoTarget, videoMinimum, videoMaximum;
    int audioCodec;
    int sampleRate;
    int audioBitRate;
    // What the result must be.
    std::string disc; // "VCD", "SVCD", "DVD"
    std::string tvSystem; // "NTSC", "PAL"
    std::string videoCodecName, audioCodecName, frameRateText;
    int gopLength;
    int vbvBits;
    std::string tool; // the authoring tool that must accept the file
};

const std::vector<Profile>& profiles();
void PrintTo(const Profile& profile, std::ostream* out);
const Profile& profileNamed(const std::string& name);
// The profile's encoder calls, in the job's order.
void applyProfile(MclEncoder* encoder, const Profile& profile);

// A music item as the audio source hands it over.
struct MusicItem {
    std::string path;
    double lengthSeconds = -1; // < 0: the whole file
    double startSeconds = 0;
    double fadeSeconds = 0; // > 0: the item fades out over its last seconds
};

// A slideshow driven through the callbacks: frames of a moving pattern, the last one handed
// over with MclSourceSkip, then MclSourceFinished; music items through a name list.
struct Slideshow {
    explicit Slideshow(const Profile& profile);

    const Profile& profile;
    int frames = 30; // frames of the video (the skipped one comes on top)
    uint32_t seed = 1; // varies the pattern
    int abortAtFrame = -1; // the source calls MclAbort while handing this frame
    std::function<void(int frame)> onVideoRequest; // may throw
    std::function<void(int index)> onAudioRequest; // may throw
    std::function<void(int frame)> onNotify; // may throw
    // Draws frame n instead of the moving pattern.
    std::function<void(effects::FrameBitmap& frame, int n)> draw;
    // Frames the source asks to open a group of pictures (MclSourceStartGroup).
    std::vector<int> groupStarts;
    std::vector<MusicItem> music;
    bool assignAudioSource = true;

    // What happened.
    int requests = 0;
    int skippedFrames = 0;
    std::vector<int> notifiedFrames;
    std::vector<std::pair<int, double>> audioItemsDone; // index, seconds given
    std::vector<std::string> warnings;

    // Runs one conversion into path; returns MclConvert's result.
    MclResult convert(const std::string& path, bool bitExact = false);
    double videoSeconds() const;

    // Called by the callbacks.
    void answerVideo(MclSource* source);
    void answerAudio(MclSource* source, int index);

    MclEncoder* encoder = nullptr;
    MclImage* image = nullptr;
    MclList* names = nullptr;
    effects::FrameBitmap frame;
};

} // namespace testsupport
