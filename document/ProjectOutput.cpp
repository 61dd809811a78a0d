/*
 * Reads and writes the output settings section of a project INI file. WriteOutputSection writes
 * each setting as a word or number. ReadOutputSection first checks that the section exists.
 * SectionReader then hands each key that is present to a small parser lambda, which updates the
 * settings when the value is good and returns false when it is not; each false turns into a
 * problem line in OutputSectionRead. Words are compared after trimming spaces and tabs and
 * lower-casing ASCII, and a Size key is read only from inside the Format parser, when the format
 * is mp4.
 */
#include "ProjectOutput.h"

#include "TextEncoding.h"

#include "base/PathText.h"
#include "base/WholeNumber.h"

#include <algorithm>
#include <optional>

namespace document {
namespace {

// Key names shared by the writer and the reader. Renaming one changes both, and a file written
// under the old name then loses that value on reading.
constexpr std::string_view kFormatKey = "Format";
constexpr std::string_view kSizeKey = "Size";
constexpr std::string_view kTvSystemKey = "TvSystem";
constexpr std::string_view kSecondsKey = "SecondsPerPhoto";
constexpr std::string_view kOutputFileKey = "OutputFile";
constexpr std::string_view kFitKey = "Fit";
constexpr std::string_view kFadeOutKey = "FadeOut";
constexpr std::string_view kExifRotationKey = "ExifRotation";

// Only spaces and tabs count as blanks, and an all-blank text gives an empty view. Example: "
// dvd\t" has its first non-blank at 2 and its last at 4, so substr(2, 4 + 1 - 2) gives "dvd".
std::string_view trimBlanks(std::string_view s)
{
    const size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(" \t") + 1 - begin);
}

// Only A to Z are changed. Bytes of 0x80 and up pass untouched, so multi-byte GBK or UTF-8
// characters survive.
std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// Accepts 1/true/yes/on and 0/false/no/off in any case and between blanks. Any other word gives
// nullopt, which the caller reports and treats as keeping the setting.
std::optional<bool> switchOf(std::string_view text)
{
    const std::string word = lowerAscii(trimBlanks(text));
    for (const char* on : {"1", "true", "yes", "on"})
        if (word == on)
            return true;
    for (const char* off : {"0", "false", "no", "off"})
        if (word == off)
            return false;
    return std::nullopt;
}

// The words are compared with FitWord's own output, so what this accepts is exactly what
// WriteOutputSection writes.
std::optional<convert::FitMode> fitOf(std::string_view text)
{
    const std::string word = lowerAscii(trimBlanks(text));
    if (word == FitWord(convert::FitMode::Display))
        return convert::FitMode::Display;
    if (word == FitWord(convert::FitMode::Pixels))
        return convert::FitMode::Pixels;
    return std::nullopt;
}

// A value as a problem line shows it: UTF-8, a long one cut after 60 bytes.
std::string shown(std::string_view value)
{
    // A value that is not valid UTF-8 is taken to be GBK.
    std::string text = IsValidUtf8(value) ? std::string(value) : GbkToUtf8(value);
    if (text.size() <= 60)
        return text;
    size_t end = 60;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls on a character start.
    // Example: a 3-byte character at bytes 59 to 61 puts a continuation byte at 60, so end moves
    // to 59 and 59 bytes plus "..." are kept.
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80) // not inside a character
        --end;
    return text.erase(end).append("...");
}

// Reads the section's values one by one and notes the ones it cannot take.
class SectionReader {
public:
    // Keeps references to the INI, the read result and the viewed project path, so the reader must
    // not outlive any of them.
    SectionReader(const IniFile& ini, std::string_view projectPath, OutputSectionRead& read)
        : ini_(ini)
        , projectPath_(projectPath)
        , read_(read)
    {
    }

    // Calls take(value) with the key's value when there is one; a false return notes why
    // the value was not taken.
    template <class Take>
    void key(std::string_view key, std::string_view why, Take&& take)
    {
        // A missing key gives nullopt, and then nothing happens: the setting is kept and no
        // problem is noted.
        const std::optional<std::string> value = ini_.ReadString(kOutputSection, key);
        // take both parses and applies the value. It returns false only for a value it refuses.
        if (value && !take(*value))
            note(key, *value, why);
    }

    // Builds "PROJECT: [section] Key=value: why" and appends it to Problems. readSeconds also
    // calls it directly for a value that was taken only after being changed.
    void note(std::string_view key, std::string_view value, std::string_view why)
    {
        std::string line(projectPath_);
        line.append(": [").append(kOutputSection).append("] ").append(key).append("=");
        line.append(shown(value));
        read_.Problems.push_back(line.append(": ").append(why));
    }

private:
    const IniFile& ini_;
    std::string_view projectPath_;
    OutputSectionRead& read_;
};

// The stored path as UTF-8 (a GBK text from a hand edit is decoded), relative to the
// project's folder when it is not a full path; nothing when it is blank.
std::optional<std::string> outputPathOf(std::string_view value, std::string_view projectPath)
{
    // Only the blank test trims; a path that is kept keeps any blanks it has.
    if (trimBlanks(value).empty())
        return std::nullopt;
    std::string path = IsValidUtf8(value) ? std::string(value) : GbkToUtf8(value);
    // path is non-empty here, so path[0] exists. Only a leading '/' counts as a full path;
    // anything else gets the folder part of the project path put in front.
    if (path[0] != '/')
        path.insert(0, base::FolderPart(projectPath));
    return path;
}

// Reads SecondsPerPhoto. A text that is not a whole number is refused and the old value stays.
void readSeconds(SectionReader& reader, OutputSettings& settings)
{
    reader.key(kSecondsKey, "not a whole number; the seconds per photo stay as they were",
               [&](const std::string& value) {
                   const std::optional<int32_t> seconds = base::WholeNumberOf(trimBlanks(value));
                   if (!seconds)
                       return false;
                   // A number outside 1 to 60 is pulled to the nearest end and still taken.
                   // Example: 90 becomes 60 and 0 becomes 1, each with an "outside 1 ... 60; taken
                   // as N" note.
                   settings.SecondsPerPhoto = std::clamp(*seconds, 1, 60);
                   if (settings.SecondsPerPhoto != *seconds)
                       reader.note(kSecondsKey, value,
                                   "outside 1 ... 60; taken as "
                                       + std::to_string(settings.SecondsPerPhoto));
                   // Returns true even after clamping, so the "not a whole number" reason is not
                   // added on top of the clamp note.
                   return true;
               });
}

// The MP4 format of the size the section gives: 1080p without one; a size that is none of
// the two keeps the size chosen before (1080p coming from a disc).
DiscFormat mp4FormatOf(SectionReader& reader, const OutputSettings& settings)
{
    // The fallback for a bad Size is the current format when that is already MP4, otherwise 1080p.
    const DiscFormat kept
        = convert::IsMp4(settings.Format) ? settings.Format : DiscFormat::Mp4Hd1080;
    // Starts at 1080p, so a missing Size key (lambda never called) gives 1080p. Example: with
    // Mp4Hd720 set and Size=4k the result stays 720p with a note; with DVD set it becomes 1080p.
    DiscFormat format = DiscFormat::Mp4Hd1080;
    reader.key(kSizeKey, "not 720p or 1080p; the MP4 size stays as it was",
               [&](const std::string& value) {
                   const auto sized = convert::Mp4FormatOfSize(lowerAscii(trimBlanks(value)));
                   format = sized.value_or(kept);
                   return sized.has_value();
               });
    return format;
}

// Format is read before TvSystem and Fit. A Size key is consulted only when Format is mp4, so
// under a disc format it is neither read nor reported.
void readWords(SectionReader& reader, OutputSettings& settings)
{
    reader.key(kFormatKey, "not vcd, svcd, dvd or mp4; the format stays as it was",
               [&](const std::string& value) {
                   const std::string word = lowerAscii(trimBlanks(value));
                   if (word == "mp4") {
                       // A nested reader.key call for Size happens inside the Format lambda; its
                       // own problem line is noted separately from the Format one.
                       settings.SelectFormat(mp4FormatOf(reader, settings));
                       return true;
                   }
                   const auto format = convert::DiscFormatNamed(word);
                   if (format)
                       settings.SelectFormat(*format);
                   return format.has_value();
               });
    reader.key(kTvSystemKey, "not ntsc or pal; the TV system stays as it was",
               [&](const std::string& value) {
                   const auto system = convert::TvSystemNamed(lowerAscii(trimBlanks(value)));
                   if (system)
                       settings.SelectTvSystem(*system);
                   return system.has_value();
               });
    reader.key(kFitKey, "not display or pixels; the fitting stays as it was",
               [&](const std::string& value) {
                   const auto fit = fitOf(value);
                   if (fit)
                       settings.Fit = *fit;
                   return fit.has_value();
               });
}

// Writes straight into the referenced bool, and only when switchOf recognises the word.
void readSwitch(SectionReader& reader, std::string_view key, bool& setting)
{
    reader.key(key, "not 1 or 0; the switch stays as it was", [&](const std::string& value) {
        const auto on = switchOf(value);
        if (on)
            setting = *on;
        return on.has_value();
    });
}

} // namespace

// Both MP4 sizes map to "mp4"; the size goes into its own Size key. VCD, and any value that
// matches no case, falls out of the switch to "vcd".
std::string_view FormatWord(DiscFormat format)
{
    switch (format) {
    case DiscFormat::Mp4Hd720:
    case DiscFormat::Mp4Hd1080:
        return "mp4";
    case DiscFormat::SVCD:
        return "svcd";
    case DiscFormat::DVD:
        return "dvd";
    case DiscFormat::VCD:
        break;
    }
    return "vcd";
}

std::string_view TvSystemWord(TvSystem system)
{
    // Any value other than PAL gives "ntsc".
    return system == TvSystem::PAL ? "pal" : "ntsc";
}

const char* FitWord(convert::FitMode fit)
{
    // Any value other than Pixels gives "display".
    return fit == convert::FitMode::Pixels ? "pixels" : "display";
}

bool CanStoreOutputPath(std::string_view path)
{
    // A CR or LF would end the key's line in the INI text, and the section is stored as UTF-8, so
    // either one refuses the path.
    return path.find_first_of("\r\n") == std::string_view::npos && IsValidUtf8(path);
}

void WriteOutputSection(IniFile& ini, const OutputSettings& settings)
{
    ini.WriteString(kOutputSection, kFormatKey, FormatWord(settings.Format));
    // Size is written only for MP4 and erased otherwise, so no Size from an earlier MP4 save stays
    // behind a disc format.
    if (convert::IsMp4(settings.Format))
        ini.WriteString(kOutputSection, kSizeKey, convert::Mp4SizeWord(settings.Format));
    else
        ini.EraseKey(kOutputSection, kSizeKey);
    ini.WriteString(kOutputSection, kTvSystemKey, TvSystemWord(settings.System));
    ini.WriteString(kOutputSection, kSecondsKey, std::to_string(settings.SecondsPerPhoto));
    // Erasing rather than writing means a later read finds no key and leaves whatever output path
    // is already set.
    if (settings.OutputPath.empty() || !CanStoreOutputPath(settings.OutputPath))
        ini.EraseKey(kOutputSection, kOutputFileKey);
    else
        ini.WriteString(kOutputSection, kOutputFileKey, settings.OutputPath);
    ini.WriteString(kOutputSection, kFitKey, FitWord(settings.Fit));
    ini.WriteString(kOutputSection, kFadeOutKey, settings.FadeOut ? "1" : "0");
    ini.WriteString(kOutputSection, kExifRotationKey, settings.ExifRotation ? "1" : "0");
}

OutputSectionRead ReadOutputSection(const IniFile& ini, std::string_view projectPath,
                                    OutputSettings& settings)
{
    OutputSectionRead read;
    const std::vector<IniSection>& sections = ini.Sections();
    // Found is set by an exact, case-sensitive comparison of section names.
    read.Found = std::any_of(sections.begin(), sections.end(),
                             [](const IniSection& s) { return s.name == kOutputSection; });
    // Without the section, settings are not touched and Problems stays empty.
    if (!read.Found)
        return read;
    SectionReader reader(ini, projectPath, read);
    // The call order fixes the order of problem lines: format, size, TV system and fit first, then
    // seconds, output file and the two switches.
    readWords(reader, settings);
    readSeconds(reader, settings);
    reader.key(kOutputFileKey, "no file name; the output file stays as it was",
               [&](const std::string& value) {
                   const auto path = outputPathOf(value, projectPath);
                   if (path)
                       settings.OutputPath = *path;
                   return path.has_value();
               });
    readSwitch(reader, kFadeOutKey, settings.FadeOut);
    readSwitch(reader, kExifRotationKey, settings.ExifRotation);
    return read;
}

} // namespace document
