// Project files never lose text: sections of other programs come back byte for byte, texts
// beyond the third of an entry come back, GBK that happens to be valid UTF-8 is read as GBK,
// and memory follows what a file holds, not how many lines it has.

#include "document/ProjectFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using document::MusicEntry;
using document::MusicList;
using document::PhotoEntry;
using document::PhotoList;
using testing_helpers::ReadAll;
using testing_helpers::TempDir;

const std::string kMark = "[Veltrano]\r\nEncoding=UTF-8\r\n";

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

// Runs body in a child process and returns its exit code (body's result), or -1 when the
// child did not exit.
int inChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Limits the address space of this process to what it uses now and extra bytes more.
void limitMemory(size_t extra)
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    const rlim_t limit = rlim_t(pages * size_t(::sysconf(_SC_PAGESIZE)) + extra);
    const rlimit r{limit, limit};
    ::setrlimit(RLIMIT_AS, &r);
}

bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

TEST(ProjectText, SectionsOfOtherProgramsSurviveASaveByteForByte)
{
    const std::string sections[] = {
        "[Notes]\r\nAuthor=Jos\xE9 M\xFCller\r\ncaf\xE9 cr\xE8me\r\n", // Latin-1
        "[\xB1\xB8\xD7\xA2]\r\n\xD7\xF7\xD5\xDF=\xD5\xC5\xC8\xFD\r\n", // GBK
        "[Bytes]\r\nk=\xFF\xFE\x80\x81\r\n\xC3\r\n  spaced = \xE9 \r\n\r\n", // neither
        "[Mixed]\r\nutf8=像素\r\ngbk=\xCF\xF1\xCB\xD8\r\n", // both, in one section
        "; a comment before any section \xE9\r\n", // the preamble
        "\xEF\xBB\xBF[Mine]\r\nk=v\r\n", // a byte-order mark
    };
    const std::string gbkList = "[ListView10]\r\nCaption=C:\\\xCE\xD2.jpg\r\nSubItem0=\r\n"
                                "SubItem1=JPG\r\nSubItem2=\r\n";
    const std::string utf8List = "[ListView10]\r\nCaption=/我.jpg\r\nSubItem0=\r\n"
                                 "SubItem1=JPG\r\nSubItem2=\r\n";
    TempDir dir;
    for (const std::string& other : sections) {
        for (const std::string& list : {gbkList, utf8List}) {
            const std::string path = dir.write("p.vlt", other + list);
            const Opened o = open(path);
            ASSERT_EQ(o.photos.Count(), 1u);
            const std::string photo = o.photos[0].Path;
            EXPECT_TRUE(photo == "C:\\我.jpg" || photo == "/我.jpg") << photo;

            document::SaveProject(path, o.photos, o.music);
            const std::string saved = ReadAll(path);
            EXPECT_EQ(saved,
                      other + kMark + "[ListView10]\r\nCaption=" + photo
                          + "\r\nSubItem0=\r\nSubItem1=JPG\r\nSubItem2=\r\n")
                << testing::PrintToString(other);
            EXPECT_EQ(open(path).photos.Entries(), o.photos.Entries());

            document::SaveProject(path, PhotoList{}, MusicList{}); // the lists and the mark go
            EXPECT_EQ(ReadAll(path), other);
        }
    }
}

TEST(ProjectText, TextsBeyondTheThirdSurviveOpenAndSave)
{
    TempDir dir;
    const std::string photo = "[ListView10]\r\nCaption=/a.jpg\r\nSubItem0=640 x 480 像素\r\n"
                              "SubItem1=JPG\r\nSubItem2=90\r\nSubItem3=later column\r\n"
                              "SubItem4=\r\nSubItem5=x=y\r\n";
    const std::string music = "[ListView20]\r\nCaption=/s.mp3\r\nSubItem0=MP3\r\n"
                              "SubItem1=1.00MB\r\nSubItem2=00:01:00\r\nSubItem3=128 kbit/s\r\n";
    const std::string path = dir.write("p.vlt", kMark + photo + music);
    Opened o = open(path);
    ASSERT_EQ(o.photos.Count(), 1u);
    EXPECT_EQ(
        o.photos[0],
        (PhotoEntry{"/a.jpg", "640 x 480 像素", "JPG", "90", 2, {"later column", "", "x=y"}}));
    ASSERT_EQ(o.music.Count(), 1u);
    EXPECT_EQ(o.music[0], (MusicEntry{"/s.mp3", "MP3", "1.00MB", "00:01:00", {"128 kbit/s"}}));

    // The extra texts travel with their entry through the list commands.
    o.photos.AddFiles({"/b.png"});
    o.photos.Select(0);
    ASSERT_TRUE(o.photos.MoveDown());
    document::SaveProject(path, o.photos, o.music);
    const std::string moved = "[ListView11]" + photo.substr(photo.find("\r\n"));
    EXPECT_EQ(ReadAll(path),
              kMark + "[ListView10]\r\nCaption=/b.png\r\nSubItem0=\r\nSubItem1=PNG\r\nSubItem2=\r\n"
                  + moved + music);
}

TEST(ProjectText, TheMarkOrTheBytesDecideBetweenUtf8AndGbk)
{
    // "D:\山水\小路.jpg" in GBK is also valid UTF-8: "D:\ɽˮ\С·.jpg".
    const std::string bytes = "D:\\\xC9\xBD\xCB\xAE\\\xD0\xA1\xC2\xB7.jpg";
    const std::string section = "[ListView10]\r\nCaption=" + bytes + "\r\n";
    const struct {
        std::string file;
        std::string path;
    } cases[] = {
        {section, "D:\\山水\\小路.jpg"}, // the Windows program's file
        {kMark + section, "D:\\ɽˮ\\С·.jpg"}, // this program's file says UTF-8
        {"[Veltrano]\r\nEncoding = utf-8 \r\n" + section, "D:\\ɽˮ\\С·.jpg"},
        {"[Veltrano]\r\nEncoding=GBK\r\n" + section, "D:\\山水\\小路.jpg"},
        {"\xEF\xBB\xBF" + section, "D:\\ɽˮ\\С·.jpg"}, // a byte-order mark says UTF-8 too
        // Saved again by the Windows program, which kept the mark but wrote GBK.
        {kMark + "[ListView10]\r\nCaption=C:\\\xCE\xD2.jpg\r\n", "C:\\我.jpg"},
        // A foreign section in another character set does not sway the guess.
        {"[Notes]\r\nk=caf\xE9\r\n[ListView10]\r\nCaption=/p/été.jpg\r\n", "/p/été.jpg"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const Opened o = open(dir.write("p.vlt", c.file));
        ASSERT_EQ(o.photos.Count(), 1u) << c.path;
        EXPECT_EQ(o.photos[0].Path, c.path);
    }

    // A path whose bytes would be guessed GBK comes back from a save as it was: the mark.
    PhotoList photos;
    photos.AddFiles({"/p/ɽˮ/С·.jpg"});
    const std::string path = document::SaveProject(dir.file("mine"), photos, MusicList{});
    EXPECT_EQ(open(path).photos.Entries(), photos.Entries());
}

TEST(ProjectText, BlankLinesCostNoMemoryBeyondTheText)
{
    if (underAddressSanitizer())
        GTEST_SKIP() << "an address-space limit and the address sanitizer do not mix";
    // 20 MB of empty lines, and the same with a photo among them: a record per line would
    // take about a gigabyte.
    TempDir dir;
    const std::string blank = dir.write("blank.vlt", std::string(20 << 20, '\n'));
    const std::string lines(10 << 20, '\n');
    const std::string withPhoto
        = dir.write("photo.vlt", lines + "[ListView10]\nCaption=/a.jpg\n" + lines);
    EXPECT_EQ(inChild([&] {
                  limitMemory(size_t(200) << 20);
                  try {
                      Opened o = open(blank);
                      Opened p = open(withPhoto);
                      if (o.photos.Count() != 0 || p.photos.Count() != 1)
                          return 2;
                      document::SaveProject(withPhoto, p.photos, p.music);
                      return 0;
                  } catch (const std::exception&) {
                      return 1;
                  }
              }),
              0);
    EXPECT_EQ(open(withPhoto).photos[0].Path, "/a.jpg");
}

TEST(ProjectText, AProjectTooLargeForMemoryIsNamed)
{
    if (underAddressSanitizer())
        GTEST_SKIP() << "the address sanitizer ends the process on a failed allocation";
    TempDir dir;
    const std::string path = dir.file("huge.vlt");
    dir.write("huge.vlt", "[ListView10]\r\nCaption=/a.jpg\r\n");
    std::error_code error;
    std::filesystem::resize_file(path, uintmax_t(1) << 36, error); // 64 GiB, sparse
    if (error)
        GTEST_SKIP() << "no sparse file here: " << error.message();
    const auto expectNamed = [&](const std::function<void()>& command, const std::string& what) {
        return inChild([&] {
            limitMemory(size_t(512) << 20);
            try {
                command();
                return 1;
            } catch (const std::runtime_error& e) {
                return std::string(e.what()) == path + ": not enough memory to " + what ? 0 : 2;
            } catch (...) {
                return 3;
            }
        });
    };
    Opened o;
    o.photos.AddFiles({"/keep.jpg"});
    EXPECT_EQ(
        expectNamed([&] { document::OpenProject(path, o.photos, o.music); }, "read the project"),
        0);
    EXPECT_EQ(
        expectNamed([&] { document::SaveProject(path, o.photos, o.music); }, "save the project"),
        0);
}

} // namespace
