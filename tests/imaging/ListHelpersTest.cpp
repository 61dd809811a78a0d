// The list helpers: size and time texts, the column sort with its one shared direction, and
// the stripes.

#include "imaging/ListSort.h"
#include "imaging/ListStripes.h"
#include "imaging/ListText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorting_rows {

// A row of texts by column, as either list hands them to the sort.
struct Row {
    std::vector<std::string> texts;
};

// Gives the row's text in that column, or an empty view when the row has fewer texts than the
// column number, so a missing text reads as an empty one. It is declared in Row's namespace, so an
// unqualified call with a Row argument can find it by argument-dependent lookup.
std::string_view ListColumnText(const Row& row, int column)
{
    return size_t(column) < row.texts.size() ? std::string_view(row.texts[size_t(column)])
                                             : std::string_view();
}

// Copies one column's texts in row order, so a test can compare the whole order after a sort in a
// single assertion.
std::vector<std::string> column(const std::vector<Row>& rows, int c)
{
    std::vector<std::string> out;
    for (const Row& r : rows)
        out.emplace_back(ListColumnText(r, c));
    return out;
}

} // namespace sorting_rows

namespace {

using imaging::ByteSizeText;
using imaging::FrameTimeText;
using sorting_rows::Row;

// Sizes up to 1023 print as whole bytes. Sizes up to and including 1048576 print as KB with two
// decimals, which is why 1048576 gives 1024.00KB. Only sizes above that switch to MB. For example,
// 1151 / 1024 = 1.1240 prints 1.12, and 1152 / 1024 = 1.125 prints 1.13.
TEST(ByteSizeText, BoundariesRoundingAndUnits)
{
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0Byte"},
        {512, "512Byte"},
        {1023, "1023Byte"},
        {-5, "-5Byte"},
        {1024, "1.00KB"},
        {1151, "1.12KB"},
        {1152, "1.13KB"}, // exactly 1.125: the third decimal rounds away from zero
        {1153, "1.13KB"},
        {1536, "1.50KB"},
        {1048575, "1024.00KB"},
        {1048576, "1024.00KB"},
        {1048577, "1.00MB"},
        {1179648, "1.13MB"}, // exactly 1.125 MB
        {3690987, "3.52MB"},
        {2147483647, "2048.00MB"},
        {int64_t(3) << 30, "3072.00MB"}, // past the 32-bit range: the true size
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(ByteSizeText(n), text) << n;
}

// A file that cannot be read gives a runtime_error, not a size, and its message must name the
// path.
TEST(FileSizeText, SizeOfAFileAndAnUnreadableOne)
{
    testing_helpers::TempDir dir;
    EXPECT_EQ(imaging::FileSizeText(dir.write("a.wav", std::string(1536, 'x'))), "1.50KB");
    EXPECT_EQ(imaging::FileSizeText(dir.write("empty.wav", "")), "0Byte");

    const std::string missing = dir.file("gone.mp3");
    try {
        imaging::FileSizeText(missing);
        FAIL() << "no error for a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}

// The last field counts frames at 25 a second, not hundredths: 24 gives .24 and 25 gives one
// second. Hours are never wrapped at 24. For example, 4294967295 / 25 = 171798691 s remainder 20,
// which is 47721 h 51 min 31 s and frame 20.
TEST(FrameTimeText, FieldsAndLongHours)
{
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "00:00:00.00"},        {24, "00:00:00.24"},
        {25, "00:00:01.00"},       {1500, "00:01:00.00"},
        {90025, "01:00:01.00"},    {2500000, "27:46:40.00"},
        {9000000, "100:00:00.00"}, {4294967295u, "47721:51:31.20"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(FrameTimeText(n), text) << n;
}

TEST(CompareListTexts, FoldsOnlyAsciiLettersAndRanksHighBytesLast)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"A.JPG", "b.jpg", -1},
        {"photo.JPG", "PHOTO.jpg", 0},
        {"ab", "abc", -1}, // a prefix ranks first
        {"", "a", -1},
        {"[", "a", 1}, // 'a' ranks as 'A' (0x41), below '[' (0x5B)
        {"_x", "Zx", 1},
        {"z", "\xC3\xA9", -1}, // any byte from 128 up ranks above ASCII
        {"\xC3\xA9", "\xC3\x89", 1}, // letters outside a-z are not folded
        {"1024 x 768 像素", "640 x 480 像素", -1},
        {"2.00KB", "512Byte", -1},
    };
    // Each pair is compared both ways and only the sign is checked, so the comparison must be
    // antisymmetric.
    for (const Case& c : cases) {
        const int result = imaging::CompareListTexts(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
        const int reverse = imaging::CompareListTexts(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

// ListSortAscending is one global shared by every list, so it is reset before and after each test
// to keep a direction from leaking between tests.
class SortByColumnTest : public ::testing::Test {
protected:
    void SetUp() override { imaging::ListSortAscending = false; }
    void TearDown() override { imaging::ListSortAscending = false; }
};

// Each call sorts in the direction the flag holds, then flips the flag. Starting from false, the
// first sort descends and leaves true, and the music sort then ascends and leaves false.
TEST_F(SortByColumnTest, FirstClickDescendsAndEveryClickOnEitherListFlipsTheDirection)
{
    std::vector<Row> photos = {{{"b.jpg"}}, {{"C.JPG"}}, {{"A.JPG"}}};
    std::vector<Row> music = {{{"x.mp3", "MP3"}}, {{"y.wav", "WAV"}}};

    imaging::SortByColumn(photos, 0);
    EXPECT_EQ(sorting_rows::column(photos, 0),
              (std::vector<std::string>{"C.JPG", "b.jpg", "A.JPG"}));
    EXPECT_TRUE(imaging::ListSortAscending);

    imaging::SortByColumn(music, 1); // ascending: this click is on the other list
    EXPECT_EQ(sorting_rows::column(music, 0), (std::vector<std::string>{"x.mp3", "y.wav"}));
    EXPECT_FALSE(imaging::ListSortAscending);

    imaging::SortByColumn(photos, 0); // descending again
    EXPECT_EQ(sorting_rows::column(photos, 0),
              (std::vector<std::string>{"C.JPG", "b.jpg", "A.JPG"}));
    imaging::SortByColumn(photos, 0);
    EXPECT_EQ(sorting_rows::column(photos, 0),
              (std::vector<std::string>{"A.JPG", "b.jpg", "C.JPG"}));
}

// Texts compare as text, not as numbers: "" < "1024 …" < "640 …" because '1' ranks below '6'. The
// returned order gives, for each new position, the row's old index.
TEST_F(SortByColumnTest, SortsByTheClickedColumnAndReportsWhereEachRowCameFrom)
{
    imaging::ListSortAscending = true;
    std::vector<Row> rows = {
        {{"a.jpg", "640 x 480 像素", "JPG", "90"}},
        {{"b.png", "1024 x 768 像素", "PNG"}}, // lacks the rotation text
        {{"c.gif", "", "GIF", "-90"}},
    };
    const std::vector<size_t> order = imaging::SortByColumn(rows, 1);
    EXPECT_EQ(sorting_rows::column(rows, 0), (std::vector<std::string>{"c.gif", "b.png", "a.jpg"}));
    EXPECT_EQ(order, (std::vector<size_t>{2, 1, 0}));

    // The sort before this one flipped the flag, so ascending has to be set again.
    imaging::ListSortAscending = true;
    imaging::SortByColumn(rows, 3); // a missing text sorts as an empty one
    EXPECT_EQ(sorting_rows::column(rows, 3), (std::vector<std::string>{"", "-90", "90"}));
}

// The row's own colour is given back on odd positions, and StripeColour on even ones.
TEST(StripeRows, EvenPositionsAreGrey)
{
    const uint32_t white = 0xFFFFFF;
    const uint32_t expected[] = {imaging::StripeColour, white, imaging::StripeColour, white};
    for (size_t row = 0; row < 4; ++row)
        EXPECT_EQ(imaging::StripeRows(row, white), expected[row]) << row;
    EXPECT_EQ(imaging::StripeColour, 0xF0F0F0u);
}

} // namespace
