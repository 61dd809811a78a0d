// The project file: the sections the save command writes, what the open command reads back,
// round trips of large and odd projects, files of other programs and of the Windows program.

#include "document/ProjectFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

namespace {

using document::MusicEntry;
using document::MusicList;
using document::PhotoEntry;
using document::PhotoList;
using testing_helpers::ReadAll;
using testing_helpers::TempDir;

PhotoList photosOf(std::vector<PhotoEntry> entries)
{
    PhotoList list;
    list.ReplaceEntries(std::move(entries));
    return list;
}

MusicList musicOf(std::vector<MusicEntry> entries)
{
    MusicList list;
    list.ReplaceEntries(std::move(entries));
    return list;
}

struct Opened {
    PhotoList photos;
    MusicList music;
};

Opened open(const std::string& path)
{
    Opened o;
    document::OpenProject(path, o.photos, o.music);
    return o;
}

TEST(ProjectFile, TwoPhotosAndOneSongAreStoredSectionBySection)
{
    TempDir dir;
    const PhotoList photos = photosOf({{"/photos/beach.jpg", "1024 x 768 像素", "JPG", "90", 2},
                                       {"/photos/party.png", "", "PNG", "", 4}});
    const MusicList music = musicOf({{"/music/song.mp3", "MP3", "3.52MB", "00:03:41"}});
    // SaveProject returns the path it actually wrote: the chosen name "show" gains the ".vlt"
    // extension, as ProjectFileName gives it.
    const std::string written = document::SaveProject(dir.file("show"), photos, music);
    EXPECT_EQ(written, dir.file("show.vlt"));
    // Every line ends in CRLF. The [Veltrano] mark with Encoding=UTF-8 comes first. Each photo
    // follows as ListView1 plus its index, then each song as ListView2 plus its index. Caption
    // holds the path and SubItem0..2 the next three fields, written with an empty value when the
    // field is empty. The photo's icon number (2, 4) has no key; on opening it is derived from the
    // path again.
    EXPECT_EQ(ReadAll(written),
              "[Veltrano]\r\nEncoding=UTF-8\r\n"
              "[ListView10]\r\nCaption=/photos/beach.jpg\r\nSubItem0=1024 x 768 像素\r\n"
              "SubItem1=JPG\r\nSubItem2=90\r\n"
              "[ListView11]\r\nCaption=/photos/party.png\r\nSubItem0=\r\n"
              "SubItem1=PNG\r\nSubItem2=\r\n"
              "[ListView20]\r\nCaption=/music/song.mp3\r\nSubItem0=MP3\r\n"
              "SubItem1=3.52MB\r\nSubItem2=00:03:41\r\n");
}

TEST(ProjectFile, ProjectFileNameReplacesTheExtension)
{
    // Each pair is a chosen name and the name it becomes. The last extension of the file name, in
    // any case, is replaced by .vlt. A dot in a folder name is no extension, and only the final
    // dot counts, so my.show.ini keeps my.show.
    const std::pair<const char*, const char*> cases[] = {
        {"/p/show", "/p/show.vlt"},           {"/p/show.txt", "/p/show.vlt"},
        {"/p/show.VLT", "/p/show.vlt"},       {"/p.d/show", "/p.d/show.vlt"},
        {"/p/my.show.ini", "/p/my.show.vlt"},
    };
    for (const auto& [chosen, name] : cases)
        EXPECT_EQ(document::ProjectFileName(chosen), name);
}

TEST(ProjectFile, OddLargeProjectsComeBackExactlyAndForeignSectionsStay)
{
    TempDir dir;
    // The stale ListView13 sits between Settings and Zeta. A photo with index 3 also gets
    // ListView13, and the checks below find it after the mark rather than in that old place. The
    // Zeta value holds a second '=' that must stay part of the value.
    const std::string path = dir.write("odd.vlt",
                                       "[Settings]\r\nTheme=dark\r\n\r\n"
                                       "[ListView13]\r\nCaption=/stale.jpg\r\n"
                                       "[Zeta]\r\nkey=值 = value\r\n");
    std::vector<PhotoEntry> photos;
    // Each name holds something an INI reader may treat specially: non-ASCII, a leading blank,
    // '=', brackets, ';', a tab, accented letters and a quote.
    const char* names[] = {"海边 日落.jpg",  " leading space.png", "a=b.gif",   "[bracket].bmp",
                           ";semicolon.tif", "tab\there.JPEG",     "é ü ß.jpe", "quote\"s.tiff"};
    // i % 8 cycles through the eight names. Only every third photo (i % 3 == 0) gets a size text,
    // and the rotation alternates between 180 and -90.
    for (int i = 0; i < 13; ++i) {
        const std::string name = names[i % 8];
        // The icon comes from TypeIconOfPath so that the expected entry equals the one derived
        // again on opening.
        photos.push_back({"/照片/" + std::to_string(i) + name, i % 3 ? "" : "640 x 480 像素", "JPG",
                          i % 2 ? "-90" : "180", document::TypeIconOfPath(name)});
    }
    std::vector<MusicEntry> music;
    // i % 10 gives durations 00:00:00 to 00:00:09, then 00:00:00 again for i = 10.
    for (int i = 0; i < 11; ++i)
        music.push_back({"/音乐/歌 " + std::to_string(i) + ".mp3", "MP3", "1.00MB",
                         "00:00:0" + std::to_string(i % 10)});
    document::SaveProject(path, photosOf(photos), musicOf(music));

    const Opened back = open(path);
    EXPECT_EQ(back.photos.Entries(), photos);
    EXPECT_EQ(back.music.Entries(), music);
    EXPECT_EQ(back.photos.CountText(), "13个文件");

    const document::IniFile ini = document::ReadProjectIni(path);
    const std::vector<std::string> names2 = ini.SectionNames();
    // Settings, Zeta and the mark make 3; each photo and song adds one. The stale section is not
    // counted twice, because it was replaced.
    ASSERT_EQ(names2.size(), 3u + 13u + 11u);
    EXPECT_EQ(names2[0], "Settings");
    EXPECT_EQ(names2[1], "Zeta");
    EXPECT_EQ(names2[2], "Veltrano");
    EXPECT_EQ(names2[3], "ListView10");
    // Index 10 sits at position 3 + 10, so sections follow list order: ListView19 comes before
    // ListView110, which is not text order.
    EXPECT_EQ(names2[13], "ListView110");
    EXPECT_EQ(names2[15], "ListView112");
    EXPECT_EQ(names2[16], "ListView20");
    EXPECT_EQ(names2.back(), "ListView210");
    // The value is everything after the first '=' on the line, so the later " = " is kept.
    EXPECT_EQ(ini.ReadString("Zeta", "key"), "值 = value");
    // rfind(x, 0) == 0 is a prefix check. The file must begin with the foreign sections byte for
    // byte, blank line included, then the mark and the first photo.
    EXPECT_EQ(ReadAll(path).rfind("[Settings]\r\nTheme=dark\r\n\r\n[Zeta]\r\nkey=值 = value\r\n"
                                  "[Veltrano]\r\nEncoding=UTF-8\r\n[ListView10]\r\n",
                                  0),
              0u);

    // Saved again, the mark stays where it is, before the lists.
    document::SaveProject(path, photosOf(photos), musicOf(music));
    // The second save finds the mark already in place, so the section order does not change.
    EXPECT_EQ(document::ReadProjectIni(path).SectionNames(), names2);
}

TEST(ProjectFile, SavingAgainLeavesNoStaleEntries)
{
    TempDir dir;
    const std::string path = dir.file("p.vlt");
    std::vector<PhotoEntry> many;
    // Twelve photos reach ListView111, so the next save must erase sections it does not rewrite,
    // not only overwrite the ones it does.
    for (int i = 0; i < 12; ++i)
        many.push_back({"/p/" + std::to_string(i) + ".jpg", "", "JPG", "", 2});
    document::SaveProject(path, photosOf(many), musicOf({{"/m.wav", "WAV", "1Byte", "00:00:00"}}));
    document::SaveProject(path, photosOf({many[5]}), MusicList{});
    Opened back = open(path);
    EXPECT_EQ(back.photos.Entries(), std::vector<PhotoEntry>{many[5]});
    EXPECT_EQ(back.music.Count(), 0u);

    document::SaveProject(path, PhotoList{}, MusicList{}); // erases every list section
    // With no foreign sections and no lists, not even the [Veltrano] mark is written.
    EXPECT_EQ(ReadAll(path), "");
}

TEST(ProjectFile, ReadingTakesSectionsByPrefixAndSkipsTheFirstKey)
{
    TempDir dir;
    const std::string path = dir.write(
        "hand.vlt",
        "[ListView12]\r\nCaption=/b.png\r\nSubItem0=800 x 600 "
        "像素\r\nSubItem1=PNG\r\nSubItem2=90\r\n"
        "[ListView10]\r\nFirst=/ignored\r\nCaption=/a.JPEG\r\nSubItem2=x\r\n" // "Caption" taken,
                                                                              // first key skipped
        "[listview11]\r\nCaption=/not-a-photo.jpg\r\n" // case-sensitive prefix
        "[ListView1 notes]\r\nCaption=/c.txt\r\n" // the number is not consulted
        "[ListView20]\r\nSubItem0=MP3\r\nSubItem1=1.00KB\r\n" // no Caption: empty path
        "[ListView21]\r\nCaption=/m.wav\r\nnot a key line\r\nSubItem0=WAV\r\n");
    const Opened o = open(path);
    // ListView12, ListView10 and "ListView1 notes" count, in file order. The lowercase listview11
    // does not.
    ASSERT_EQ(o.photos.Count(), 3u);
    // Icon 4 is derived from the .png path; no key gives it.
    EXPECT_EQ(o.photos[0], (PhotoEntry{"/b.png", "800 x 600 像素", "PNG", "90", 4}));
    // The path is taken from Caption by name. The other three fields take, in order, the values of
    // the key lines after the section's first key line, whatever their keys. Here First is
    // skipped, so Caption's own value and "x" fill the second and third fields; .JPEG gives icon
    // 2.
    EXPECT_EQ(o.photos[1], (PhotoEntry{"/a.JPEG", "/a.JPEG", "x", "", 2}));
    // The .txt path gives icon 0.
    EXPECT_EQ(o.photos[2], (PhotoEntry{"/c.txt", "", "", "", 0}));
    ASSERT_EQ(o.music.Count(), 2u);
    // Skipping the first key line drops SubItem0=MP3, so 1.00KB becomes the second field.
    EXPECT_EQ(o.music[0], (MusicEntry{"", "1.00KB", "", ""}));
    // A line without '=' is not a key and fills no field.
    EXPECT_EQ(o.music[1], (MusicEntry{"/m.wav", "WAV", "", ""}));
}

TEST(ProjectFile, OpeningReplacesBothListsOrLeavesThemWhenTheFileIsMissing)
{
    TempDir dir;
    Opened o;
    o.photos.AddFiles({"/x.jpg"});
    o.photos.Select(0);
    o.music.ReplaceEntries({{"/y.mp3", "MP3", "", ""}});

    // A missing file raises no error and leaves both lists as they were, selection included.
    document::OpenProject(dir.file("missing.vlt"), o.photos, o.music);
    EXPECT_EQ(o.photos.Count(), 1u);
    EXPECT_EQ(o.music.Count(), 1u);

    // A readable file without list sections still replaces both lists, and the selection and count
    // text follow.
    document::OpenProject(dir.write("other.vlt", "[Settings]\r\nk=v\r\n"), o.photos, o.music);
    EXPECT_EQ(o.photos.Count(), 0u);
    EXPECT_EQ(o.music.Count(), 0u);
    EXPECT_EQ(o.photos.Selected(), std::nullopt);
    EXPECT_EQ(o.photos.CountText(), "0个文件");

    o.photos.AddFiles({"/x.jpg"});
    o.music.ReplaceEntries({{"/y.mp3", "MP3", "", ""}});
    // NewProject empties both lists the same way.
    document::NewProject(o.photos, o.music);
    EXPECT_EQ(o.photos.Count() + o.music.Count(), 0u);
    EXPECT_EQ(o.photos.CountText(), "0个文件");
}

TEST(ProjectFile, AProjectOfTheWindowsProgramInGbkOpensIntactAndSavesAsUtf8)
{
    TempDir dir;
    const std::string path
        = dir.write("windows.vlt", ReadAll(VELTRANO_TEST_DATA "/windows-project.vlt"));
    const Opened o = open(path);
    const std::vector<PhotoEntry> photos
        = {{"C:\\我的照片\\乗车\\海边 日落.jpg", "1024 x 768 像素", "JPG", "90", 2},
           {"C:\\我的照片\\[聚会]\\全家福.PNG", "", "PNG", "", 4}};
    const std::vector<MusicEntry> music = {{"D:\\音乐\\春天.mp3", "MP3", "3.52MB", "00:03:41"}};
    EXPECT_EQ(o.photos.Entries(), photos);
    EXPECT_EQ(o.music.Entries(), music);

    // The section order is checked in the saved bytes below; the mark goes after the foreign
    // section, before the lists.
    document::SaveProject(path, o.photos, o.music);
    const std::string saved = ReadAll(path);
    // The other section stays GBK, as its owner wrote it; the lists are UTF-8, marked so.
    EXPECT_EQ(saved.rfind("[\xB1\xB8\xD7\xA2]\r\n\xD7\xF7\xD5\xDF=\xD5\xC5\xC8\xFD\r\n"
                          "[Veltrano]\r\nEncoding=UTF-8\r\n"
                          "[ListView10]\r\nCaption=C:\\我的照片\\乗车\\海边 日落.jpg\r\n",
                          0),
              0u)
        << saved;
    // Opened again, the lists come back equal: after the mark they are read as UTF-8 rather than
    // GBK.
    const Opened again = open(path);
    EXPECT_EQ(again.photos.Entries(), photos);
    EXPECT_EQ(again.music.Entries(), music);
}

TEST(ProjectFile, FilesThatAreNoProjectOpenAsEmptyLists)
{
    TempDir dir;
    // The fixed seed 11 gives the same binary content on every run.
    std::mt19937 random(11);
    // 1 << 16 gives 64 KiB of random bytes.
    std::string binary(1 << 16, '\0');
    for (char& c : binary)
        c = char(random());
    const std::string texts[] = {"",
                                 "\r\n\r\n",
                                 "just some words\nwithout sections",
                                 binary,
                                 std::string(1 << 20, '['),
                                 std::string(1 << 20, '\r')};
    for (const std::string& content : texts) {
        const Opened o = open(dir.write("junk.vlt", content));
        EXPECT_EQ(o.photos.Count(), 0u);
        EXPECT_EQ(o.music.Count(), 0u);
    }
    // A list section between binary junk is still found.
    const Opened o = open(dir.write(
        "mixed.vlt", binary.substr(0, 999) + "\n[ListView10]\nCaption=/a.gif\n" + binary));
    ASSERT_EQ(o.photos.Count(), 1u);
    EXPECT_EQ(o.photos[0].Path, "/a.gif");
    // The .gif path gives icon 1.
    EXPECT_EQ(o.photos[0].TypeIcon, 1);
}

TEST(ProjectFile, LargeFilesAreReadInOnePass)
{
    // Pathological shapes that a reader with a scan per line or per section would not finish:
    // 200000 sections, and one line of 32 MB.
    TempDir dir;
    std::string sections;
    // All 200000 names begin with ListView1, so every section is a photo, from ListView10 to
    // ListView1199999.
    for (int i = 0; i < 200000; ++i)
        sections
            += "[ListView1" + std::to_string(i) + "]\nCaption=/p/" + std::to_string(i) + ".jpg\n";
    const Opened many = open(dir.write("many.vlt", sections));
    ASSERT_EQ(many.photos.Count(), 200000u);
    // The last section in the file is the last entry.
    EXPECT_EQ(many.photos[199999].Path, "/p/199999.jpg");

    const Opened longLine
        = open(dir.write("long.vlt", "[ListView20]\nCaption=" + std::string(32 << 20, 'x')));
    ASSERT_EQ(longLine.music.Count(), 1u);
    EXPECT_EQ(longLine.music[0].Path.size(), size_t(32 << 20));
}

TEST(ProjectFile, AnUnreadableProjectIsNamedAndTheListsStay)
{
    TempDir dir;
    const std::string pipe = dir.file("pipe.vlt");
    // mkfifo makes a named pipe that no process writes to.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Opened o;
    o.photos.AddFiles({"/keep.jpg"});
    // A folder and the pipe must each be reported, not read as an empty project.
    for (const std::string& path : {dir.path().string(), pipe}) { // a folder, a pipe with no writer
        try {
            document::OpenProject(path, o.photos, o.music);
            ADD_FAILURE() << "no error for " << path;
        } catch (const std::runtime_error& e) {
            // The message begins with the path, then ": cannot read file".
            EXPECT_EQ(std::string(e.what()).find(path + ": cannot read file"), 0u) << e.what();
        }
    }
    // After both failures the list still holds its one photo.
    EXPECT_EQ(o.photos.Count(), 1u);
}

} // namespace
