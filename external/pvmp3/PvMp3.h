#pragma once

// The music player layer: reads the play length of WAV and MP3 files and plays one file at a
// time in the background, with a spectrum of what is being heard for the visualisation area.
//
// All calls are cheap except pvGetMp3Info and pvPlayMp3, which open the file. None of them
// throws or reports an error to the user: a file that cannot be read plays nothing, and with
// no audio device playback fails quietly. pvInitMp3 is meant to be called once first; every
// other call initialises what it needs lazily when it was not.

#include <cstdint>

// Prepares audio output and the visualisation: the area is width x height pixels and shows
// `bands` spectrum bands (32 in the main window). False when no audio output could be opened
// (playback will then try again at each pvPlayMp3).
bool pvInitMp3(int width, int height, int bands);

// *sampleRate receives the file's sample rate in Hz and *seconds its play length in whole
// seconds (the fraction cut off); both receive 0 when the file cannot be read, and a null
// pointer is skipped. True when the file was read.
bool pvGetMp3Info(const char* path, int* sampleRate, int* seconds);

// Stops what plays and starts the file from its beginning; it goes on playing in the
// background after the call returns. False when the file cannot be opened or there is no
// audio output; nothing plays then.
bool pvPlayMp3(const char* path);

// Ends playback (does nothing when nothing plays).
void pvStopMp3();

// Halts playback at its current position.
void pvPauseMp3();

// Goes on from where pvPauseMp3 halted.
void pvResumeMp3();

// Seconds of the current file played so far; 0 when nothing has been started.
double pvGetPosition();

// Fills levels[0..n) with the loudness of each spectrum band (0 to 1, lowest frequencies
// first) of the sound being played now, where n = min(count, bands of pvInitMp3); returns n.
// Meant to be polled about 25 times a second: levels fall gradually through silence and pause
// and are all 0 after pvStopMp3.
int pvGetVisual(float* levels, int count);

// Draws the current levels as bars on black into a width x height 32-bit picture (blue,
// green, red, unused byte in memory order; `stride` pixels from one row to the next), the size
// given to pvInitMp3. Polls the levels like pvGetVisual, so call one or the other per tick.
void pvDrawVisual(uint32_t* pixels, int stride);
