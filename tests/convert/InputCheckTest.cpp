/*
 * Checks the pass over a conversion's photo and music files that comes before anything is
 * converted. CheckInputs returns one problem per bad file, in input order, with its role, path,
 * kind of error and a detail text. Conversion::run throws these together as InputProblems before
 * it shows a plan or creates the output. The fixture writes good and broken files of each kind
 * into a temporary directory.
 */
#include "convert/InputCheck.h"
#include "convert/Conversion.h"

#include "imaging/PngFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace convert;
using Kind = base::FileError::Kind;
using testing_helpers::TempDir;

namespace {

// A BMP header claiming 100000 x 100000 pixels.
std::string hugeBmpHeader()
{
    // Only the 30-byte start of a BMP: header size 40 at offset 14, width and height at 18 and 22,
    // and 24 bits a pixel at 28. There is no pixel data, so the claimed size alone must make the
    // file fail.
    std::string bytes(30, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[14] = 40;
    for (int at : {18, 22}) { // 100000 = 0x0186a0, little-endian
        bytes[size_t(at)] = char(0xa0);
        bytes[size_t(at) + 1] = char(0x86);
        bytes[size_t(at) + 2] = char(0x01);
    }
    bytes[28] = 24;
    return bytes;
}

// detailPart need only occur somewhere in the detail; an empty one matches any text.
struct Expected {
    InputProblem::Role role;
    const char* name;
    Kind kind;
    const char* detailPart;
};

class InputCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        imaging::WritePng(effects::FrameBitmap(32, 24, 0), dir.file("good.png"));
        testing_helpers::WriteTone(dir.file("good.wav"), 1.0, false);
        testing_helpers::WriteTone(dir.file("song.wav"), 1.0, false);
        dir.write("text.jpg", "this is not a picture");
        // A PNG signature with nothing after it, so no header gives a picture size.
        dir.write("short.png", "\x89PNG\r\n\x1a\n");
        dir.write("huge.bmp", hugeBmpHeader());
        std::filesystem::create_directory(dir.file("folder.jpg"));
        dir.write("zeros.mp3", std::string(4096, '\0'));
    }

    TempDir dir;
};

TEST_F(InputCheck, EveryBadFileIsReportedOnceWithItsKindAndReason)
{
    using Role = InputProblem::Role;
    // missing.jpg appears twice among the photos but only once here, and the good files not at
    // all. So a bad file named twice is reported once, and the problems keep the input order.
    const Expected expected[] = {
        {Role::Photo, "missing.jpg", Kind::Missing, "No such file"},
        {Role::Photo, "song.wav", Kind::UnknownType, "未知图片文件扩展(.wav)"},
        {Role::Photo, "text.jpg", Kind::NotOfType, "not a JPEG file"},
        {Role::Photo, "short.png", Kind::Damaged, "no picture size"},
        {Role::Photo, "huge.bmp", Kind::TooLarge, "too large"},
        {Role::Photo, "folder.jpg", Kind::Unreadable, "not a regular file"},
        {Role::Music, "missing.mp3", Kind::Missing, "No such file"},
        {Role::Music, "zeros.mp3", Kind::Damaged, ""},
    };
    ConversionInput in;
    in.PhotoPaths = {dir.file("good.png"),   dir.file("missing.jpg"), dir.file("song.wav"),
                     dir.file("text.jpg"),   dir.file("short.png"),   dir.file("huge.bmp"),
                     dir.file("folder.jpg"), dir.file("missing.jpg")};
    in.MusicPaths = {dir.file("good.wav"), dir.file("missing.mp3"), dir.file("zeros.mp3")};

    const std::vector<InputProblem> problems = CheckInputs(in);
    ASSERT_EQ(problems.size(), std::size(expected));
    for (size_t i = 0; i < problems.size(); ++i) {
        const InputProblem& p = problems[i];
        const Expected& e = expected[i];
        EXPECT_EQ(p.role, e.role) << p.line();
        EXPECT_EQ(p.path, dir.file(e.name)) << p.line();
        EXPECT_EQ(int(p.kind), int(e.kind)) << p.line() << " expected " << i;
        EXPECT_NE(p.detail.find(e.detailPart), std::string::npos) << p.line();
        EXPECT_FALSE(p.detail.empty()) << p.line();
        EXPECT_EQ(p.line(), p.path + ": " + p.detail);
    }
}

TEST_F(InputCheck, GoodFilesPass)
{
    ConversionInput in;
    // The same good photo twice gives no problem: a repeat by itself is no error.
    in.PhotoPaths = {dir.file("good.png"), dir.file("good.png")};
    in.MusicPaths = {dir.file("good.wav")};
    EXPECT_TRUE(CheckInputs(in).empty());
}

struct Silent : ConversionObserver {
    bool started = false;
    void planShown(const ConversionPlan&) override { started = true; }
};

TEST_F(InputCheck, AConversionWithBadFilesFailsBeforeItStartsNamingThemAll)
{
    ConversionInput in;
    in.PhotoPaths = {dir.file("good.png"), dir.file("missing.jpg"), dir.file("song.wav")};
    in.MusicPaths = {dir.file("missing.mp3")};
    in.SecondsPerPhoto = 1;
    in.OutputPath = dir.file("out.mpg");
    Silent observer;
    Conversion conversion(in, {}, observer);
    try {
        conversion.run();
        FAIL() << "the run started with bad files";
    } catch (const InputProblems& e) {
        ASSERT_EQ(e.problems().size(), 3u);
        EXPECT_EQ(std::string(e.what()),
                  e.problems()[0].line() + "\n" + e.problems()[1].line() + "\n"
                      + e.problems()[2].line());
    }
    // Neither a plan nor an output file exists, so the check ran before the plan was shown.
    EXPECT_FALSE(observer.started);
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.mpg")));
}

} // namespace
