#pragma once

#include "DiscFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace convert {

// How a photo is fitted into the frame. Display: inside the picture as the TV shows it
// (4:3), then resampled to the frame's pixel grid, so that proportions survive the
// profile's non-square pixels. Pixels: inside the frame's pixel grid as if its pixels
// were square.
enum class FitMode { Display, Pixels };

// What one conversion turns into a file: the photo list's paths and rotation texts in list
// order, the music list's paths, and the output settings.
struct ConversionInput {
    std::vector<std::string> PhotoPaths;
    std::vector<std::string> RotationTexts; // one per photo: "", "-90", "0", "90" or "180"
    std::vector<std::string> MusicPaths;
    DiscFormat Format = DiscFormat::VCD;
    TvSystem Tv = TvSystem::NTSC;
    int SecondsPerPhoto = 5;
    std::string OutputPath;
    FitMode Fit = FitMode::Display;
    // The last music file's final 2 seconds fade out when the video's end cuts it.
    bool FadeOut = true;
    // The project file the lists were opened from or saved to, if any: like the photos and
    // the music files, never written over by the output.
    std::string ProjectPath;
};

// Choices made for tests and the command line; the window uses the defaults.
struct ConversionOptions {
    // Reproducible runs: the generator is seeded from this instead of the clock, so the same
    // inputs give the same bytes on this machine.
    std::optional<uint32_t> Seed;
    // The encoder keeps to its exact routines, and the file carries no library versions: the
    // same inputs and seed give the same bytes on any machine with the same FFmpeg. Its motion
    // search then does without its fast approximations and takes about a tenth longer.
    bool BitExact = false;
    // Effect 1..150 used for every transition instead of a random one; 0: random.
    int FixedEffect = 0;
};

} // namespace convert
