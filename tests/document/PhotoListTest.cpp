// The photo list commands: add with its duplicate and type tests, remove, clear, move, the
// rotate commands and the count line.

#include "document/PhotoList.h"
#include "base/PathText.h"
#include "imaging/ListSort.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using document::PhotoEntry;
using document::PhotoList;

// Collects the entry paths in list order, for comparison with expected vectors.
std::vector<std::string> paths(const PhotoList& list)
{
    std::vector<std::string> out;
    for (const PhotoEntry& e : list.Entries())
        out.push_back(e.Path);
    return out;
}

// Builds the list with one AddFiles call and no rotation reader, so every RotationText stays
// empty.
PhotoList listOf(const std::vector<std::string>& files)
{
    PhotoList list;
    list.AddFiles(files);
    return list;
}

TEST(PhotoListAdd, TypeTextAndIconFollowTheExtension)
{
    const struct {
        const char* path;
        const char* type;
        int icon;
    } cases[] = {
        {"/p/a.bmp", "BMP", 0},       {"/p/b.gif", "GIF", 1},   {"/p/c.jpg", "JPG", 2},
        {"/p/photo.jpeg", "JPEG", 2}, {"/p/e.Jpe", "JPE", 2},   {"/p/f.tif", "TIF", 3},
        {"/p/scan.TIFF", "TIFF", 3},  {"/p/h.png", "PNG", 4},   {"/p/x.y/海滩.JPG", "JPG", 2},
        {"/p/IMG_1.HEIC", "HEIC", 5}, {"/p/i.heif", "HEIF", 5}, {"/p/web.WebP", "WEBP", 6},
    };
    // Each file gets its extension in capitals as type text, and an icon number shared by related
    // extensions: 2 for every JPEG spelling, 3 for TIF and TIFF, 5 for HEIC and HEIF. The
    // dimension and rotation texts start empty.
    for (const auto& c : cases) {
        PhotoList list = listOf({c.path});
        ASSERT_EQ(list.Count(), 1u) << c.path;
        const PhotoEntry expected{c.path, "", c.type, "", c.icon};
        EXPECT_EQ(list[0], expected) << c.path;
    }
}

// Only the last extension counts, so .jpg.bak, .svg and .heics are dropped. So are a name without
// a dot, and /p/dir.jpg/inside, whose dot is in a folder name.
TEST(PhotoListAdd, SkipsOtherTypesSilentlyAndAddsTheRest)
{
    PhotoList list = listOf({"/p/notes.txt", "/p/a.jpg", "/p/noext", "/p/dir.jpg/inside",
                             "/p/b.jpg.bak", "/p/.jpg", "/p/c.svg", "/p/d.png", "/p/e.heics"});
    // ".jpg" is a file name whose extension is the whole name: a JPEG by its extension.
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/p/a.jpg", "/p/.jpg", "/p/d.png"}));
    // The count line is rewritten after the add and counts only the files accepted.
    EXPECT_EQ(list.CountText(), "3个文件");
}

TEST(PhotoListAdd, DuplicatesAreTheSamePathAsTheFileSystemComparesIt)
{
    // File names are case-sensitive: only the same bytes, surrounding blanks and control
    // characters aside, name the same file.
    const struct {
        std::vector<std::string> chosen;
        std::vector<std::string> added;
    } cases[] = {
        {{"/p/UP.JPG", "/p/up.jpg"}, {"/p/UP.JPG", "/p/up.jpg"}},
        {{"/p/up.jpg", "/p/up.jpg"}, {"/p/up.jpg"}},
        {{"/p/up.jpg", "  /p/up.jpg\t", "/p/up.jpg\n"}, {"/p/up.jpg"}},
        {{"/Photos/Beach.jpg", "/PHOTOS/beach.JPG", "/photos/beach.jpg"},
         {"/Photos/Beach.jpg", "/PHOTOS/beach.JPG", "/photos/beach.jpg"}},
        {{"/photos/été.png", "/photos/ÉTÉ.png", "/photos/été.png"},
         {"/photos/été.png", "/photos/ÉTÉ.png"}},
    };
    for (const auto& c : cases) {
        PhotoList list;
        // AddFiles returns how many entries it added; of a set of duplicates, only the first
        // spelling is kept.
        EXPECT_EQ(list.AddFiles(c.chosen), c.added.size()) << c.chosen.front();
        EXPECT_EQ(paths(list), c.added) << c.chosen.front();
    }
    // Files added by an earlier command count too.
    PhotoList list = listOf({"/p/UP.JPG"});
    // Only /p/up.jpg is new; " /p/UP.JPG" matches the entry from the earlier call once its blank
    // is set aside.
    EXPECT_EQ(list.AddFiles({"/p/up.jpg", " /p/UP.JPG"}), 1u);
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/p/UP.JPG", "/p/up.jpg"}));
}

TEST(PhotoListAdd, PathsAreKeptAsChosenNotTrimmed)
{
    // The duplicate test ignores the leading blank, but the stored path keeps it.
    PhotoList list = listOf({" /photos/a b.jpg"});
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0].Path, " /photos/a b.jpg");
}

TEST(PhotoListAdd, HashedDuplicateTestAgreesWithABackwardScan)
{
    // Paths drawn from a small pool with random case and leading blanks, so that many
    // collide. (Trailing blanks would make the extension fail the type test.)
    std::mt19937 random(7);
    std::vector<std::string> chosen;
    for (int i = 0; i < 3000; ++i) {
        std::string p = "/p/" + std::to_string(random() % 40) + (random() % 2 ? ".jpg" : ".Png");
        for (char& c : p)
            if (random() % 3 == 0)
                c = char(std::toupper(uint8_t(c)));
        chosen.push_back(std::string(random() % 2, ' ') + std::string(random() % 2, '\t') + p);
    }
    // The reference result keeps a path when no earlier kept path has the same DuplicateTestKey,
    // found by a plain backward scan.
    std::vector<std::string> expected, expectedKeys;
    for (const std::string& p : chosen) {
        const std::string key = base::DuplicateTestKey(p);
        bool duplicate = false;
        for (auto it = expectedKeys.rbegin(); it != expectedKeys.rend() && !duplicate; ++it)
            duplicate = *it == key;
        if (!duplicate) {
            expected.push_back(p);
            expectedKeys.push_back(key);
        }
    }
    ASSERT_LT(expected.size(), chosen.size() / 2); // the pool makes many duplicates
    PhotoList list;
    // Split over two calls, so that the second call must also check against keys from the first.
    list.AddFiles(std::vector<std::string>(chosen.begin(), chosen.begin() + 1000));
    list.AddFiles(std::vector<std::string>(chosen.begin() + 1000, chosen.end()));
    EXPECT_EQ(paths(list), expected);
}

TEST(PhotoListAdd, NamesThatAProjectFileCannotHoldAreRefusedWithAMessage)
{
    PhotoList list = listOf({"/p/a.jpg"});
    try {
        // The refused names are reported together in one exception, after the valid files were
        // added. A line feed is shown as \n and a byte that is not UTF-8 as \xE9.
        list.AddFiles({"/p/two\nlines.jpg", "/p/b.jpg", "/p/latin-\xE9t\xE9.jpg", "/p/c.jpg"});
        FAIL() << "no message for the refused files";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "/p/two\\nlines.jpg: the file name contains a line break, which a project file "
                  "cannot hold; the file was not added\n"
                  "/p/latin-\\xE9t\\xE9.jpg: the file name is not UTF-8 text, which a project "
                  "file cannot hold; the file was not added");
    }
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}));
    EXPECT_EQ(list.CountText(), "3个文件");
}

// The paths whose rotation was asked for, in order.
std::vector<std::string> g_rotationReads;

// A turn chosen by the file name: "r90.jpg" gives "90", "r-90.png" "-90", other names "".
std::string rotationInName(const std::string& path)
{
    // Records each call. For "/p/r-90.png", r is the index of "/r" and dot that of the last '.',
    // so the text between them is "-90".
    g_rotationReads.push_back(path);
    const size_t r = path.rfind("/r"), dot = path.rfind('.');
    return r == std::string::npos ? std::string() : path.substr(r + 2, dot - r - 2);
}

TEST(PhotoListAdd, TheRotationReaderFillsOnlyTheEntriesAdded)
{
    g_rotationReads.clear();
    PhotoList list = listOf({"/p/r180.jpg"});
    EXPECT_EQ(list[0].RotationText, ""); // no reader: unturned, the file is never read
    EXPECT_EQ(list.AddFiles({"/p/r90.jpg", "/p/r180.jpg", "/p/notes.txt", "/p/r-90.png",
                             "/p/plain.tif", "/p/r90.jpg"},
                            rotationInName),
              3u);
    // The reader is called only for files that are actually added. It is not called for notes.txt,
    // or for r180.jpg and the second r90.jpg, which are duplicates.
    EXPECT_EQ(g_rotationReads,
              (std::vector<std::string>{"/p/r90.jpg", "/p/r-90.png", "/p/plain.tif"}));
    std::vector<std::string> texts;
    for (const PhotoEntry& e : list.Entries())
        texts.push_back(e.RotationText);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "90", "-90", ""}));

    // The turn buttons start from the text read.
    list.Select(1);
    // 90 + 90 = 180, which is still allowed.
    EXPECT_TRUE(list.Rotate(90));
    EXPECT_EQ(list[1].RotationText, "180");
    list.Select(2);
    EXPECT_FALSE(list.Rotate(-90)); // -180 would leave -90 ... 180: refused
    EXPECT_EQ(list[2].RotationText, "-90");
}

TEST(PhotoListCountLine, StartTextUntilTheFirstCommandThenCount)
{
    PhotoList list;
    // Before any command, the count line shows its start text, which has a space and no "个".
    EXPECT_EQ(list.CountText(), "0 文件");
    list.AddFiles({}); // a cancelled dialog
    // Any AddFiles call, even an empty one, switches the line to the counted form.
    EXPECT_EQ(list.CountText(), "0个文件");
    list.AddFiles({"/a.jpg", "/b.jpg"});
    EXPECT_EQ(list.CountText(), "2个文件");
    list.RemoveSelected(); // nothing selected: only the count line is rewritten
    EXPECT_EQ(list.Count(), 2u);
    list.Select(1);
    list.RemoveSelected();
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/a.jpg"}));
    EXPECT_EQ(list.CountText(), "1个文件");
    EXPECT_EQ(list.Selected(), std::nullopt);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.CountText(), "0个文件");
}

TEST(PhotoListMove, SwapsNeighboursAndKeepsTheMovedEntrySelected)
{
    const struct {
        size_t count;
        std::optional<size_t> selected;
        bool up;
        bool moves;
        std::vector<std::string> after;
    } cases[] = {
        {3, 1, true, true, {"/1.jpg", "/0.jpg", "/2.jpg"}},
        {3, 1, false, true, {"/0.jpg", "/2.jpg", "/1.jpg"}},
        {3, 0, true, false, {"/0.jpg", "/1.jpg", "/2.jpg"}},
        {3, 2, false, false, {"/0.jpg", "/1.jpg", "/2.jpg"}},
        {3, std::nullopt, true, false, {"/0.jpg", "/1.jpg", "/2.jpg"}},
        {1, 0, false, false, {"/0.jpg"}},
    };
    for (const auto& c : cases) {
        PhotoList list;
        // One AddFiles call per file; Select takes an optional, so "nothing selected" is a case
        // too.
        for (size_t i = 0; i < c.count; ++i)
            list.AddFiles({std::string("/").append(std::to_string(i)).append(".jpg")});
        list.Select(c.selected);
        EXPECT_EQ(c.up ? list.MoveUp() : list.MoveDown(), c.moves);
        EXPECT_EQ(paths(list), c.after);
        // A move carries the selection with the entry. A refused move, at either end or with
        // nothing selected, leaves both the order and the selection as they were.
        if (c.moves)
            EXPECT_EQ(list.Selected(), *c.selected + (c.up ? -1 : 1));
        else
            EXPECT_EQ(list.Selected(), c.selected);
    }
}

TEST(PhotoListMove, CarriesTheWholeEntry)
{
    PhotoList list = listOf({"/a.gif", "/b.png"});
    list.Select(1);
    list.SetDimensionsText(1, "640 x 480 像素");
    list.Rotate(90);
    list.MoveUp();
    // The dimension and rotation texts travel with the entry; icon 4 is the one for PNG.
    const PhotoEntry moved{"/b.png", "640 x 480 像素", "PNG", "90", 4};
    EXPECT_EQ(list[0], moved);
    EXPECT_EQ(list[1].Path, "/a.gif");
}

TEST(PhotoListRotate, FollowsTheTableOfTurns)
{
    // Before, then the result of "-90", "90" and "180"; nullopt: refused, unchanged.
    const struct {
        const char* before;
        std::optional<std::string> minus90, plus90, plus180;
    } table[] = {
        {"", "-90", "90", "180"},
        {"-90", std::nullopt, "0", "90"},
        {"0", "-90", "90", "180"},
        {"90", "0", "180", std::nullopt},
        {"180", "90", std::nullopt, std::nullopt},
    };
    // An empty text counts as 0. A positive turn is refused when the result would pass 180, a
    // negative one when it would fall below -90, so -180 and 270 are refused.
    for (const auto& row : table) {
        const std::pair<int, std::optional<std::string>> turns[]
            = {{-90, row.minus90}, {90, row.plus90}, {180, row.plus180}};
        for (const auto& [degrees, result] : turns) {
            PhotoList list;
            list.ReplaceEntries({{"/a.jpg", "", "JPG", row.before, 2}});
            list.Select(0);
            EXPECT_EQ(list.Rotate(degrees), result.has_value()) << row.before << " " << degrees;
            EXPECT_EQ(list[0].RotationText, result.value_or(row.before))
                << row.before << " " << degrees;
        }
    }
}

TEST(PhotoListRotate, SequencesOfPresses)
{
    PhotoList list = listOf({"/a.jpg"});
    list.Select(0);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        list.Rotate(90);
        seen.push_back(list[0].RotationText);
    }
    // Presses past 180 are refused, so the text stays at 180.
    EXPECT_EQ(seen, (std::vector<std::string>{"90", "180", "180", "180"}));
    // From "180", "-90" is reached only by pressing "-90" three times.
    for (const char* expected : {"90", "0", "-90", "-90"}) {
        list.Rotate(-90);
        EXPECT_EQ(list[0].RotationText, expected);
    }
}

TEST(PhotoListRotate, NothingSelectedDoesNothing)
{
    PhotoList list = listOf({"/a.jpg"});
    EXPECT_FALSE(list.Rotate(90));
    EXPECT_EQ(list[0].RotationText, "");
}

TEST(PhotoListRotate, HandEditedTexts)
{
    const struct {
        const char* before;
        int degrees;
        const char* after; // nullptr: the integer-conversion error
    } cases[] = {
        {"abc", 90, nullptr}, {"90.0", 90, nullptr},
        {" ", 180, nullptr},  {"99999999999", -90, nullptr},
        {"+90", -90, "0"},    {" 45", 90, "135"},
        {"1000", -90, "910"}, {"-2147483648", 90, "-2147483558"},
    };
    // Texts are read as integers, with a sign or leading blanks allowed. A fraction, a lone blank
    // or a value too big for int throws the message checked below and leaves the text as it was.
    // Only going past 180 upward or below -90 downward is refused, so 1000 - 90 = 910 and
    // -2147483648 + 90 are accepted.
    for (const auto& c : cases) {
        PhotoList list;
        list.ReplaceEntries({{"/a.jpg", "", "JPG", c.before, 2}});
        list.Select(0);
        if (c.after) {
            EXPECT_TRUE(list.Rotate(c.degrees)) << c.before;
            EXPECT_EQ(list[0].RotationText, c.after);
            continue;
        }
        try {
            list.Rotate(c.degrees);
            ADD_FAILURE() << "no error for " << c.before;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'").append(c.before).append("' 并非有效的整数值"));
        }
        EXPECT_EQ(list[0].RotationText, c.before);
    }
}

TEST(PhotoListSort, TheSelectionStaysWithItsEntry)
{
    // The sort direction lives in the global imaging::ListSortAscending. It is set before and
    // after, so the outcome does not depend on other tests.
    imaging::ListSortAscending = false;
    PhotoList list = listOf({"/b.jpg", "/C.jpg", "/a.jpg"});
    list.Select(2);
    list.SortByColumn(0); // descending
    // The comparison ignores case: /C.jpg comes before /b.jpg in descending order.
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/C.jpg", "/b.jpg", "/a.jpg"}));
    // The selected /a.jpg is last both before and after this sort.
    EXPECT_EQ(list.Selected(), 2u);
    list.Select(0);
    list.SortByColumn(0); // ascending
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/a.jpg", "/b.jpg", "/C.jpg"}));
    EXPECT_EQ(list.Selected(), 2u);
    imaging::ListSortAscending = false;
}

} // namespace
