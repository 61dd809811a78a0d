#pragma once

// The project file (".vlt"): an INI text in which every entry of the photo list and of the
// music list is one section, "ListView1<i>" and "ListView2<i>", holding the key "Caption"
// with the path and the keys "SubItem0", "SubItem1", ... with the further texts. A slideshow's
// output settings go into a section of their own (ProjectOutput.h). The list sections are written
// in UTF-8, marked as such (ProjectCharset.h); GBK files of the Windows program are read as well.
// Other sections are kept as the bytes they are.

#include "CharsetGuess.h"
#include "IniFile.h"
#include "ListSectionNames.h"
#include "MusicList.h"
#include "PhotoList.h"
#include "ProjectOutput.h"
#include "Slideshow.h"

#include <string>
#include <string_view>
#include <vector>

namespace document {

// One list entry as the project file holds it.
struct ListRow {
    std::string Caption;
    std::vector<std::string> SubItems;

    bool operator==(const ListRow&) const = default;
};

// Erases every section whose name begins with listName, then writes one section per row in
// order at the end: "Caption", then "SubItem0", "SubItem1", ...
void WriteListSections(IniFile& ini, std::string_view listName, const std::vector<ListRow>& rows);

// One row for every section whose name begins with listName (case-sensitive), in file order:
// the value of its "Caption" key (empty when it has none) and the values of all its keys but
// the first, whatever their names; as UTF-8, read in the given character set.
std::vector<ListRow> ReadListSections(const IniFile& ini, std::string_view listName,
                                      Charset charset);

// Rows with the entry's three texts, then its extra texts.
std::vector<ListRow> PhotoRows(const PhotoList& photos);
std::vector<ListRow> MusicRows(const MusicList& music);
// Entries from rows; a text a row lacks is empty, texts after the third are the extra texts,
// the icon follows the path's extension.
std::vector<PhotoEntry> PhotoEntriesOf(std::vector<ListRow> rows);
std::vector<MusicEntry> MusicEntriesOf(std::vector<ListRow> rows);

// The INI text of the project file at path, its bytes as they stand, or an empty one when
// the file does not exist. Throws std::runtime_error naming a file that exists but cannot be
// read, or that is too large for the memory there is.
IniFile ReadProjectIni(const std::string& path);

// The INI text of a file whose sections this program only reads (the version file), as
// UTF-8: with a byte-order mark UTF-8, otherwise in the character set its bytes read best
// in. Throws as ReadProjectIni does; a missing file gives an empty text.
IniFile ReadDecodedIni(const std::string& path);

// The name a save writes: the chosen name with its extension replaced by ".vlt", or ".vlt"
// appended.
std::string ProjectFileName(std::string_view chosen);

// The save command: writes both lists into the file chosen (extension replaced by ".vlt"),
// keeping the other sections it holds, and returns the name written. The whole file is
// replaced at once, so a failed save leaves it as it was and throws std::runtime_error
// naming it. The lists are not changed.
std::string SaveProject(std::string_view chosen, const PhotoList& photos, const MusicList& music);

// The open command: fills both lists from the file (a missing file leaves them unchanged),
// then rewrites the photo count line. A file too large for the memory there is leaves the
// lists unchanged and throws std::runtime_error naming it.
void OpenProject(const std::string& path, PhotoList& photos, MusicList& music);

// The new-project command: empties both lists and rewrites the photo count line.
void NewProject(PhotoList& photos, MusicList& music);

// The same three commands on a slideshow. Saving writes its output settings too, into their
// own section before the lists, which are written as above. Opening takes the settings the
// file holds (each bad value keeps its setting and is reported); a file without them, from
// the Windows program or from before they were saved, leaves them as they are. A new project
// leaves them as they are.
std::string SaveProject(std::string_view chosen, const Slideshow& show);
OutputSectionRead OpenProject(const std::string& path, Slideshow& show);
void NewProject(Slideshow& show);

} // namespace document
