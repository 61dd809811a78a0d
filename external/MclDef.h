#pragma once

// MclDef: the encoder layer. It writes one MPEG program stream for a Video CD, a Super Video
// CD or a DVD from frames and music files that it pulls through callbacks.
//
// A conversion: create an image, an encoder and a name list; install the callbacks; give the
// output path and the stream parameters; call MclConvert, which blocks. Inside it the encoder
// asks the video source for one frame after another and the audio source for one music item
// after another, all on the caller's thread, and notifies the caller after every encoded
// frame. MclConvert returns when the video source has finished or after MclAbort.
//
// Handles are C++ objects owned by the unique_ptrs that the Create calls return; each deleter
// calls the matching Free, so every handle is released exactly once. Errors are exceptions
// (std::runtime_error with a text naming the file and the reason; std::invalid_argument for a
// value no disc format accepts; std::logic_error for a call made in the wrong state).

#include "effects/FrameBitmap.h"

#include <memory>
#include <string>
#include <vector>

struct MclImage;
struct MclEncoder;
struct MclList;
struct MclSource;

void MclImgFree(MclImage* image);
// Called from inside one of the encoder's own callbacks, MclFree stops the run instead, and the
// encoder is released when MclConvert returns.
void MclFree(MclEncoder* encoder);
void MclListFree(MclList* list);

struct MclImageDeleter {
    void operator()(MclImage* image) const { MclImgFree(image); }
};
struct MclEncoderDeleter {
    void operator()(MclEncoder* encoder) const { MclFree(encoder); }
};
struct MclListDeleter {
    void operator()(MclList* list) const { MclListFree(list); }
};

using MclImagePtr = std::unique_ptr<MclImage, MclImageDeleter>;
using MclEncoderPtr = std::unique_ptr<MclEncoder, MclEncoderDeleter>;
using MclListPtr = std::unique_ptr<MclList, MclListDeleter>;

// ---- Images: the picture of one frame, held in the encoder's own pixel format.

MclImagePtr MclImgCreate();
// Sizes the image; bits must be 24. Width and height from 1 to 4096.
void MclImgRedim(MclImage* image, int width, int height, int bits);
// Copies a frame into the image (converting its colours once); the bitmap must have the
// image's size.
void MclDIBToImg(MclImage* image, const effects::FrameBitmap& bitmap);
// Makes image show from's picture by sharing its planes (no copy, no conversion); image takes
// from's size. A later MclDIBToImg into either image gives that one fresh planes.
void MclImgShare(MclImage* image, const MclImage* from);
// Draws the image scaled (bilinear) into the rectangle (x, y, width, height) of the surface;
// the parts of the rectangle outside the surface are not drawn. flags must be 0.
void MclImgShowInRect(const MclImage* image, effects::FrameBitmap& surface, int x, int y, int width,
                      int height, int flags);

// ---- Name lists: the music items handed to the audio source.

MclListPtr MclListCreate();
// Appends an entry. The caller passes a path followed by ";" (a name list entry's field
// separator): the entry keeps the path without that last ";". type must be 16; the two
// further values must be 0.
void MclListAdd(MclList* list, const std::string& name, int type, int start, int length);
// Gives back the whole path of entry index (0-based) and returns non-zero when the entry
// exists; returns 0 and leaves name empty otherwise. The path is never truncated.
int MclListGetName(const MclList* list, int index, std::string& name);

// ---- Requests: the answer of a source callback to one request.

// Video: the frame of this request. The image must stay alive until the callback returns;
// its pixels are taken before the next request.
void MclSourceSetImage(MclSource* source, const MclImage* image);
// Video: the frame given with this request is not encoded (the video ends before it).
void MclSourceSkip(MclSource* source);
// Video and audio: the source has no more items; it is not asked again.
void MclSourceFinished(MclSource* source);
// Audio: the music file of this item.
void MclSourceSetFile(MclSource* source, const std::string& path);
// Audio: use the item from this time (seconds, default 0) ...
void MclSourceSetStartTime(MclSource* source, double seconds);
// ... for this long (seconds; by default to the end of the file).
void MclSourceSetLenTime(MclSource* source, double seconds);
// Audio: the item's sound fades out to silence over its last seconds before it stops, where
// its stretch or the file ends or where the video ends, whichever comes first (a fade shorter
// than that when less of the item is heard). 0 (the default): no fade.
void MclSourceSetFadeOut(MclSource* source, double seconds);

// ---- Callbacks. Each is called only during MclConvert, on its thread, with the context
// given when it was assigned. An exception thrown by a callback ends the run: the encoder
// releases what it holds, removes its unfinished file and lets the same exception out of
// MclConvert.

// Asked once per frame, in frame order.
using MclVideoSourceFunc = void (*)(MclSource* source, void* context);
// After each encoded frame; frameNumber counts from 0.
using MclVideoNotifyFunc = void (*)(void* context, const MclImage* image, int frameNumber);
// Asked for music items 0, 1, 2, ... each time the previous one is used up, until it
// answers MclSourceFinished or the video ends.
using MclAudioSourceFunc = void (*)(MclSource* source, int index, void* context);
// After the encoder is done with a music item: its index and the seconds of sound it gave.
using MclAudioNotifyFunc = void (*)(void* context, int index, double seconds);

void MclAssignVideoSource(MclEncoder* encoder, MclVideoSourceFunc func, void* context);
void MclAssignVideoFunc(MclEncoder* encoder, MclVideoNotifyFunc func, void* context);
void MclAssignAudioSource(MclEncoder* encoder, MclAudioSourceFunc func, void* context);
void MclAssignAudioFunc(MclEncoder* encoder, MclAudioNotifyFunc func, void* context);

// ---- The encoder and its stream parameters.

MclEncoderPtr MclCreate();

// Output file: video and sound go into one file, so both calls take the same path.
void MclVideoSetFileName(MclEncoder* encoder, const std::string& path);
void MclAudioSetFileName(MclEncoder* encoder, const std::string& path);

// Turns on MPEG-2 video for this encoder only (each encoder starts with it off). Video codecs
// 3 and 4 need it; codec 1 needs it off.
void MclEnableMPEG2(MclEncoder* encoder);
// Frames per second: 25 or 30000/1001 (29.97002997...); a rounded 29.97 is refused.
void MclVideoSetFrameRate(MclEncoder* encoder, double framesPerSecond);
// -1: the video lasts as long as the frames that the video source hands over (the only mode).
void MclVideoSetKeepDuration(MclEncoder* encoder, int mode);
// Frame size in pixels (even, up to 720 x 576); bits must be 24.
void MclVideoSetFormat(MclEncoder* encoder, int width, int height, int bits);
// 1: MPEG-1 for a Video CD; 3: MPEG-2 for a Super Video CD; 4: MPEG-2 for a DVD. The codec
// number also chooses the disc's program stream layout.
void MclVideoSetCodec(MclEncoder* encoder, int codec);
// Video bit rates in kbit/s: target, minimum (0: none), maximum.
void MclVideoSetBitRate(MclEncoder* encoder, int target, int minimum, int maximum);
// 1: MPEG audio layer II; 2: AC-3.
void MclAudioSetCodec(MclEncoder* encoder, int codec);
// Sample rate in Hz; channels 1 or 2; bits must be 16.
void MclAudioSetFormat(MclEncoder* encoder, int sampleRate, int channels, int bits);
// Audio bit rate in kbit/s.
void MclAudioSetBitRate(MclEncoder* encoder, int kbps);
// Bit-exact output: the same inputs give a byte-identical file (for tests).
void MclSetBitExact(MclEncoder* encoder, bool on);

enum class MclResult { Finished, Aborted };

// Runs the whole conversion (see the top of this file). The file is written under a temporary
// name in the output folder and renamed into place when the run ends, normally or after
// MclAbort; a run that fails removes its temporary file and leaves any earlier file of that
// name untouched. Throws when the parameters are incomplete or inconsistent, when the output
// cannot be written, and with the callbacks' own exceptions.
MclResult MclConvert(MclEncoder* encoder);
// Asks a running MclConvert to stop; it finishes the file after the current request.
void MclAbort(MclEncoder* encoder);
// Warnings of the last MclConvert (a music file that is not audio or is damaged), each naming
// the file; cleared when MclConvert starts.
const std::vector<std::string>& MclGetWarnings(const MclEncoder* encoder);
