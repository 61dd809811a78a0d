#pragma once

// The output settings in a project file: a section of their own, "[VeltranoOutput]", which
// the Windows program (it reads only the list sections) passes over. Its keys hold words and
// numbers, the path in UTF-8:
//
//   Format=vcd|svcd|dvd|mp4  Size=720p|1080p (mp4 only)  TvSystem=ntsc|pal
//   SecondsPerPhoto=1...60  OutputFile=PATH  Fit=display|pixels  FadeOut=1|0  ExifRotation=1|0
//
// An mp4 format without a size is 1080p.
//
// A file without the section leaves the settings as they are. A hand-edited value that makes
// no sense keeps the current setting and is reported; the open goes on.

#include "IniFile.h"
#include "OutputSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace document {

inline constexpr std::string_view kOutputSection = "VeltranoOutput";

// Writes every setting into the section, key by key, creating it at the end of the file when
// missing; other keys in it stay. An output path that is empty or cannot be stored erases the
// key "OutputFile".
void WriteOutputSection(IniFile& ini, const OutputSettings& settings);

// Whether an output path can be stored: UTF-8 text without a line break.
bool CanStoreOutputPath(std::string_view path);

// What reading the section did.
struct OutputSectionRead {
    bool Found = false; // the file holds the section
    // One line per value that was not taken: "PROJECT: [VeltranoOutput] Key=value: reason".
    std::vector<std::string> Problems;
};

// Takes every good value of the section into settings: the words in any case and between
// blanks, the seconds pulled into 1 ... 60, a path relative to the project file's folder.
// A key that is missing or holds a bad value keeps the setting; projectPath names the file in
// the problem lines.
OutputSectionRead ReadOutputSection(const IniFile& ini, std::string_view projectPath,
                                    OutputSettings& settings);

// The words the section holds for a setting, also shown by the command line.
std::string_view FormatWord(DiscFormat format);
std::string_view TvSystemWord(TvSystem system);
const char* FitWord(convert::FitMode fit);

} // namespace document
