#include "ProjectFile.h"

#include "TextEncoding.h"

#include "base/PathText.h"
#include "base/ReadWholeFile.h"
#include "base/ReplaceFile.h"

#include <sys/stat.h>

namespace document {
namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string takeText(ListRow& row, size_t index)
{
    return index < row.SubItems.size() ? std::move(row.SubItems[index]) : std::string();
}

bool fileExists(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

void WriteListSections(IniFile& ini, std::string_view listName, const std::vector<ListRow>& rows)
{
    ini.EraseSectionsWithPrefix(listName);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string section = std::string(listName) + std::to_string(i);
        ini.WriteString(section, "Caption", rows[i].Caption);
        for (size_t j = 0; j < rows[i].SubItems.size(); ++j)
            ini.WriteString(section, "SubItem" + std::to_string(j), rows[i].SubItems[j]);
    }
}

std::vector<ListRow> ReadListSections(const IniFile& ini, std::string_view listName)
{
    std::vector<ListRow> rows;
    for (const IniSection& section : ini.Sections()) {
        if (!startsWith(section.name, listName))
            continue;
        ListRow row;
        bool firstKey = true, captionFound = false;
        for (const IniLine& line : section.lines) {
            if (!line.isKey())
                continue;
            if (!captionFound && SameIniKey(line.key(), "Caption")) {
                row.Caption = std::string(line.value());
                captionFound = true;
            }
            if (!firstKey)
                row.SubItems.emplace_back(line.value());
            firstKey = false;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ListRow> PhotoRows(const PhotoList& photos)
{
    std::vector<ListRow> rows;
    rows.reserve(photos.Count());
    for (const PhotoEntry& e : photos.Entries())
        rows.push_back({e.Path, {e.DimensionsText, e.TypeText, e.RotationText}});
    return rows;
}

std::vector<ListRow> MusicRows(const MusicList& music)
{
    std::vector<ListRow> rows;
    rows.reserve(music.Count());
    for (const MusicEntry& e : music.Entries())
        rows.push_back({e.Path, {e.TypeText, e.SizeText, e.DurationText}});
    return rows;
}

std::vector<PhotoEntry> PhotoEntriesOf(std::vector<ListRow> rows)
{
    std::vector<PhotoEntry> entries;
    entries.reserve(rows.size());
    for (ListRow& row : rows) {
        const int icon = TypeIconOfPath(row.Caption);
        entries.push_back(
            {std::move(row.Caption), takeText(row, 0), takeText(row, 1), takeText(row, 2), icon});
    }
    return entries;
}

std::vector<MusicEntry> MusicEntriesOf(std::vector<ListRow> rows)
{
    std::vector<MusicEntry> entries;
    entries.reserve(rows.size());
    for (ListRow& row : rows)
        entries.push_back(
            {std::move(row.Caption), takeText(row, 0), takeText(row, 1), takeText(row, 2)});
    return entries;
}

IniFile ReadProjectIni(const std::string& path)
{
    if (!fileExists(path))
        return IniFile{};
    return IniFile::Parse(DecodeProjectText(base::ReadWholeFile(path)));
}

std::string ProjectFileName(std::string_view chosen)
{
    return base::ChangeFileExt(chosen, ".vlt");
}

std::string SaveProject(std::string_view chosen, const PhotoList& photos, const MusicList& music)
{
    const std::string path = ProjectFileName(chosen);
    IniFile ini = ReadProjectIni(path);
    WriteListSections(ini, kPhotoListName, PhotoRows(photos));
    WriteListSections(ini, kMusicListName, MusicRows(music));
    base::ReplaceFileContent(path, ini.Serialize());
    return path;
}

void OpenProject(const std::string& path, PhotoList& photos, MusicList& music)
{
    if (fileExists(path)) {
        std::vector<ListRow> photoRows, musicRows;
        {
            // The text of a large file goes before the entries are made from its rows.
            const IniFile ini = ReadProjectIni(path);
            photoRows = ReadListSections(ini, kPhotoListName);
            musicRows = ReadListSections(ini, kMusicListName);
        }
        photos.ReplaceEntries(PhotoEntriesOf(std::move(photoRows)));
        music.ReplaceEntries(MusicEntriesOf(std::move(musicRows)));
    }
    photos.RewriteCountLine();
}

void NewProject(PhotoList& photos, MusicList& music)
{
    photos.Clear();
    music.Clear();
}

std::string SaveProject(std::string_view chosen, const Slideshow& show)
{
    return SaveProject(chosen, show.Photos, show.Music);
}

void OpenProject(const std::string& path, Slideshow& show)
{
    OpenProject(path, show.Photos, show.Music);
}

void NewProject(Slideshow& show)
{
    NewProject(show.Photos, show.Music);
}

} // namespace document
