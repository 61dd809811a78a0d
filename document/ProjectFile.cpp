/*
 * Moves the photo and music lists, and optionally a slideshow's output settings, between memory
 * and the INI project file. A save reads the existing file, writes the charset mark, the settings
 * and the list sections in that order, and replaces the file with the serialized text. An open
 * parses the file, picks its charset, decodes rows from the list sections and turns them into
 * entries before either list is touched. On both paths, allocation failures become runtime errors
 * that name the file.
 */
#include "ProjectFile.h"

#include "ProjectCharset.h"
#include "ProjectOutput.h"
#include "TextEncoding.h"

#include "base/PathText.h"
#include "base/ReadWholeFile.h"
#include "base/ReplaceFile.h"

#include <new>
#include <optional>
#include <stdexcept>

#include <sys/stat.h>

namespace document {
namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string takeText(ListRow& row, size_t index)
{
    // A missing text reads as empty; the source string is moved out, so each index may be taken
    // only once.
    return index < row.SubItems.size() ? std::move(row.SubItems[index]) : std::string();
}

std::vector<std::string> extraTexts(ListRow& row)
{
    // Texts from index 3 on are the extra texts: a row with sub-items a, b, c, d, e gives d and e.
    if (row.SubItems.size() <= 3)
        return {};
    return {std::make_move_iterator(row.SubItems.begin() + 3),
            std::make_move_iterator(row.SubItems.end())};
}

std::vector<std::string> subItems(std::initializer_list<std::string> texts,
                                  const std::vector<std::string>& extra)
{
    std::vector<std::string> out;
    out.reserve(texts.size() + extra.size());
    out.insert(out.end(), texts);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

bool fileExists(const std::string& path)
{
    struct stat info = {};
    // Only whether stat succeeds is checked, not what kind of entry the path names.
    return ::stat(path.c_str(), &info) == 0;
}

// Runs work, turning a failed allocation into an error that names the file: a file many
// times larger than the memory there is must not end in a bare "std::bad_alloc".
template <class Work>
auto namingOutOfMemory(const std::string& path, const char* what, Work&& work)
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(path + ": not enough memory to " + what);
    }
}

IniFile readIni(const std::string& path)
{
    if (!fileExists(path))
        return IniFile{};
    return IniFile::Parse(base::ReadWholeFile(path));
}

} // namespace

void WriteListSections(IniFile& ini, std::string_view listName, const std::vector<ListRow>& rows)
{
    ini.EraseSectionsWithPrefix(listName);
    // The sections of the list are gone, so each section written is new.
    std::vector<std::string> keyNames;
    // keys holds views into keyNames and the rows; keyNames grows only before keys is cleared and
    // refilled, so no view in use points into moved strings.
    std::vector<std::pair<std::string_view, std::string_view>> keys;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& texts = rows[i].SubItems;
        // Key names are built once and reused across rows; a row with more texts than any before
        // it extends them.
        while (keyNames.size() < texts.size())
            keyNames.push_back("SubItem" + std::to_string(keyNames.size()));
        keys.clear();
        keys.emplace_back("Caption", rows[i].Caption);
        for (size_t j = 0; j < texts.size(); ++j)
            keys.emplace_back(keyNames[j], texts[j]);
        // Sections are numbered by position from 0, so the third photo goes into "ListView12".
        ini.AppendSection(std::string(listName) + std::to_string(i), keys);
    }
}

std::vector<ListRow> ReadListSections(const IniFile& ini, std::string_view listName,
                                      Charset charset)
{
    TextDecoder decoder(charset);
    std::vector<ListRow> rows;
    for (const IniSection& section : ini.Sections()) {
        // Prefix match only: the number after the name is not read, so rows follow file order, not
        // section numbers.
        if (!startsWith(section.name, listName))
            continue;
        ListRow row;
        bool firstKey = true, captionFound = false;
        ForEachIniLine(section.Body(), [&](const IniLine& line) {
            if (!line.isKey())
                return;
            if (!captionFound && SameIniKey(line.key(), "Caption")) {
                row.Caption = decoder.ToUtf8(line.value());
                captionFound = true;
            }
            // Every key after the first becomes a sub-item whatever its name, so a Caption that is
            // not first is also a sub-item; example: keys Caption, SubItem0, SubItem1 give the
            // caption and two sub-items.
            if (!firstKey)
                row.SubItems.push_back(decoder.ToUtf8(line.value()));
            firstKey = false;
        });
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ListRow> PhotoRows(const PhotoList& photos)
{
    std::vector<ListRow> rows;
    rows.reserve(photos.Count());
    for (const PhotoEntry& e : photos.Entries())
        rows.push_back(
            {e.Path, subItems({e.DimensionsText, e.TypeText, e.RotationText}, e.ExtraTexts)});
    return rows;
}

std::vector<ListRow> MusicRows(const MusicList& music)
{
    std::vector<ListRow> rows;
    rows.reserve(music.Count());
    for (const MusicEntry& e : music.Entries())
        rows.push_back({e.Path, subItems({e.TypeText, e.SizeText, e.DurationText}, e.ExtraTexts)});
    return rows;
}

std::vector<PhotoEntry> PhotoEntriesOf(std::vector<ListRow> rows)
{
    std::vector<PhotoEntry> entries;
    entries.reserve(rows.size());
    for (ListRow& row : rows) {
        // The icon is read from the caption before the caption is moved out.
        const int icon = TypeIconOfPath(row.Caption);
        // Braced initialisation runs left to right, and the moved-from ranges do not overlap:
        // indexes 0 to 2 for the texts, 3 onward for the extras.
        entries.push_back({std::move(row.Caption), takeText(row, 0), takeText(row, 1),
                           takeText(row, 2), icon, extraTexts(row)});
    }
    return entries;
}

std::vector<MusicEntry> MusicEntriesOf(std::vector<ListRow> rows)
{
    std::vector<MusicEntry> entries;
    entries.reserve(rows.size());
    for (ListRow& row : rows)
        entries.push_back({std::move(row.Caption), takeText(row, 0), takeText(row, 1),
                           takeText(row, 2), extraTexts(row)});
    return entries;
}

IniFile ReadProjectIni(const std::string& path)
{
    return namingOutOfMemory(path, "read the project", [&] { return readIni(path); });
}

IniFile ReadDecodedIni(const std::string& path)
{
    return namingOutOfMemory(path, "read the file", [&] {
        if (!fileExists(path))
            return IniFile{};
        // Unlike ReadProjectIni, the whole text is decoded before parsing, so every section comes
        // out as UTF-8, not only the list sections.
        return IniFile::Parse(DecodeProjectText(base::ReadWholeFile(path)));
    });
}

std::string ProjectFileName(std::string_view chosen)
{
    return base::ChangeFileExt(chosen, ".vlt");
}

namespace {

// Writes the lists, and the settings when there are any, into the file named by chosen.
std::string saveInto(std::string_view chosen, const PhotoList& photos, const MusicList& music,
                     const OutputSettings* settings)
{
    const std::string path = ProjectFileName(chosen);
    // The whole text is built in memory first; the file is touched only by ReplaceFileContent,
    // once everything has succeeded.
    std::string text = namingOutOfMemory(path, "save the project", [&] {
        IniFile ini = readIni(path);
        // The mark goes first, so that a new one stands before the list sections; so do
        // the settings.
        MarkProjectCharset(ini, photos.Count() + music.Count() > 0);
        if (settings)
            WriteOutputSection(ini, *settings);
        WriteListSections(ini, kPhotoListName, PhotoRows(photos));
        WriteListSections(ini, kMusicListName, MusicRows(music));
        return ini.Serialize();
    });
    base::ReplaceFileContent(path, text);
    return path;
}

// Fills the lists, and the settings when asked for, from the file; a missing file changes
// nothing. Everything is read before anything changes.
OutputSectionRead openInto(const std::string& path, PhotoList& photos, MusicList& music,
                           OutputSettings* settings)
{
    OutputSectionRead read;
    if (fileExists(path)) {
        std::optional<OutputSettings> restored;
        // The lambda returns the entries, while restored and read are set through captures; if it
        // throws, neither list is replaced and the settings keep their values, because restored is
        // applied only afterwards.
        auto [photoEntries, musicEntries] = namingOutOfMemory(path, "read the project", [&] {
            std::vector<ListRow> photoRows, musicRows;
            {
                // The text of a large file goes before the entries are made from its rows.
                const IniFile ini = readIni(path);
                const Charset charset = ProjectCharset(ini);
                photoRows = ReadListSections(ini, kPhotoListName, charset);
                musicRows = ReadListSections(ini, kMusicListName, charset);
                if (settings) {
                    // The settings are read into a copy, so a failure partway through leaves the
                    // caller's settings untouched.
                    restored = *settings;
                    read = ReadOutputSection(ini, path, *restored);
                }
            }
            return std::pair(PhotoEntriesOf(std::move(photoRows)),
                             MusicEntriesOf(std::move(musicRows)));
        });
        photos.ReplaceEntries(std::move(photoEntries));
        music.ReplaceEntries(std::move(musicEntries));
        if (restored)
            *settings = std::move(*restored);
    }
    // Runs even for a missing file, so the count line is rewritten in every case.
    photos.RewriteCountLine();
    return read;
}

} // namespace

std::string SaveProject(std::string_view chosen, const PhotoList& photos, const MusicList& music)
{
    return saveInto(chosen, photos, music, nullptr);
}

void OpenProject(const std::string& path, PhotoList& photos, MusicList& music)
{
    openInto(path, photos, music, nullptr);
}

void NewProject(PhotoList& photos, MusicList& music)
{
    // Clear on the photo list also rewrites its count line.
    photos.Clear();
    music.Clear();
}

std::string SaveProject(std::string_view chosen, const Slideshow& show)
{
    return saveInto(chosen, show.Photos, show.Music, &show.Output);
}

OutputSectionRead OpenProject(const std::string& path, Slideshow& show)
{
    return openInto(path, show.Photos, show.Music, &show.Output);
}

void NewProject(Slideshow& show)
{
    NewProject(show.Photos, show.Music);
}

} // namespace document
