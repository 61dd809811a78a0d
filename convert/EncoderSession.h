#pragma once

#include "AudioFeed.h"
#include "FrameFeed.h"
#include "OutputProfile.h"

#include "external/MclDef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace convert {

// What an encoder session writes: the profile's streams into one file, with the music files
// laid under the video one after the other, the one that reaches past the play time cut.
struct EncoderSessionSettings {
    const OutputProfile& Profile;
    std::string OutputPath;
    std::vector<std::string> MusicPaths;
    int32_t PlaySeconds = 0; // the planned play time of the video, in whole seconds
    bool BitExact = false; // the same inputs give the same bytes
    bool FadeOut = false; // the music file that the video's end cuts fades out
};

// The encoder of one run, wired up: the constructor creates the frame image, the music name
// list and the encoder, installs the video source and the frame notice (both answered by the
// frame feed) and the audio source (the music files in list order), and gives the output
// path and the profile's parameters. run() blocks in MclConvert; abort() may be called from
// inside it (from a callback or from an event pump that one of them runs). The destructor
// releases the encoder first, then the name list and the image it used.
class EncoderSession {
public:
    EncoderSession(const EncoderSessionSettings& settings, FrameFeed& frames);
    EncoderSession(const EncoderSession&) = delete;
    EncoderSession& operator=(const EncoderSession&) = delete;

    MclResult run();
    // Asks the encoder to stop after the current request and finish a shorter file; a second
    // call does nothing.
    void abort();
    // Warnings of the run: music files that gave no or only part of their sound.
    const std::vector<std::string>& warnings() const;

private:
    static void videoSource(MclSource* source, void* context);
    static void frameEncoded(void* context, const MclImage* image, int frameNumber);
    static void audioSource(MclSource* source, int index, void* context);

    FrameFeed& frames_;
    MclImagePtr image_;
    MclListPtr musicNames_;
    MusicFeed music_;
    MclEncoderPtr encoder_;
    bool abortRequested_ = false;
};

} // namespace convert
