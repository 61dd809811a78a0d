// veltrano-cli convert ended by signals while it runs, as a user ends it with Ctrl-C or kill:
// the first signal stops the run as the window's Stop does (a shorter, complete file in
// place, exit status 130 or 143), a second one ends it at once (the earlier file as it
// was), SIGKILL leaves the earlier file; no temporary file is ever left in the folder.

#include "effects/FrameBitmap.h"
#include "imaging/PngFile.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_helpers::CliProcess;
using testing_helpers::ReadAll;
using testing_helpers::TempDir;

const std::string kEarlier = "earlier video";

// Two photos in dir, and the command that converts them into output slowly enough to be
// interrupted: a DVD of a minute a photo, some 3600 frames.
std::vector<std::string> slowConversion(const TempDir& dir, const std::string& output)
{
    std::vector<std::string> args = {"convert", "-y", "--photo"}; // over an earlier file
    for (int i = 0; i < 2; ++i) {
        effects::FrameBitmap photo(320, 240);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.row(y)[x] = uint32_t(x * 0x010203 + y * 0x030201 + i * 0x400000);
        args.push_back(dir.file("photo" + std::to_string(i) + ".png"));
        imaging::WritePng(photo, args.back());
    }
    for (const char* a : {"--format", "dvd", "--seconds", "60", "-o"})
        args.push_back(a);
    args.push_back(output);
    return args;
}

const std::vector<std::string> kPhotosAnd(const std::string& name)
{
    std::vector<std::string> names = {"photo0.png", "photo1.png", name};
    std::sort(names.begin(), names.end());
    return names;
}

// A DVD program stream of whole packs: 2048 bytes each, every one opening with a pack header.
bool wholePacks(const std::string& bytes)
{
    constexpr size_t kPack = 2048;
    const std::string header("\0\0\1\xBA", 4);
    return !bytes.empty() && bytes.size() % kPack == 0 && bytes.compare(0, 4, header) == 0
        && bytes.compare(bytes.size() - kPack, 4, header) == 0;
}

// The frames ffprobe decodes from the file, or -1 when it cannot be run.
int decodedFrames(const std::string& path)
{
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 "
                                "-show_entries stream=nb_read_frames -of csv=p=0 '"
        + path + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    int frames = -1;
    if (pipe && std::fscanf(pipe, "%d", &frames) != 1)
        frames = -1;
    if (pipe)
        ::pclose(pipe);
    return frames;
}

struct FirstSignal {
    int signal, status;
};

class TheFirstSignal : public ::testing::TestWithParam<FirstSignal> { };

TEST_P(TheFirstSignal, StopsTheRunWithAShorterCompleteFile)
{
    TempDir dir;
    const std::string output = dir.write("show.mpg", kEarlier);
    CliProcess cli(slowConversion(dir, output));
    ASSERT_TRUE(cli.waitForBytesIn(dir.path().string(), 300000)) << cli.err();
    cli.signal(GetParam().signal);
    EXPECT_EQ(cli.wait(), GetParam().status) << cli.err();

    std::smatch stopped;
    const std::string err = cli.err();
    ASSERT_TRUE(std::regex_search(err, stopped, std::regex("stopped at frame (\\d+) of (\\d+)\n")))
        << err;
    const int frames = std::stoi(stopped[1]), total = std::stoi(stopped[2]);
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, total / 2);
    EXPECT_TRUE(wholePacks(ReadAll(output)));
    const int decoded = decodedFrames(output);
    if (decoded >= 0) {
        EXPECT_EQ(decoded, frames);
    }
    EXPECT_NE(cli.err().find("written: " + output), std::string::npos) << cli.err();
    EXPECT_EQ(dir.entries(), kPhotosAnd("show.mpg"));
}

INSTANTIATE_TEST_SUITE_P(Signals, TheFirstSignal,
                         ::testing::Values(FirstSignal{SIGINT, 130}, FirstSignal{SIGTERM, 143}),
                         [](const auto& test) {
                             return test.param.signal == SIGINT ? "Interrupt" : "Terminate";
                         });

// The two signals come while the program is stopped, so that it takes them one right after
// the other: the second ends it before the file is finished.
TEST(SecondSignal, EndsTheRunAtOnceAndKeepsTheEarlierFile)
{
    TempDir dir;
    const std::string output = dir.write("show.mpg", kEarlier);
    CliProcess cli(slowConversion(dir, output));
    ASSERT_TRUE(cli.waitForBytesIn(dir.path().string(), 300000)) << cli.err();
    cli.pause();
    cli.signal(SIGINT);
    cli.signal(SIGTERM);
    cli.signal(SIGCONT);
    // 128 + the first signal taken; which one that is, the threads of the program decide.
    const int status = cli.wait();
    EXPECT_TRUE(status == 130 || status == 143) << status << "\n" << cli.err();
    EXPECT_EQ(cli.err().find("stopped at frame"), std::string::npos) << cli.err();
    EXPECT_EQ(ReadAll(output), kEarlier);
    EXPECT_EQ(dir.entries(), kPhotosAnd("show.mpg"));
}

// Into a FIFO whose reader has stopped reading, the run cannot end by itself: the first
// Ctrl-C asks it to stop, the second ends it, at once and with the status of Ctrl-C.
TEST(SecondSignal, EndsARunThatCannotFinish)
{
    TempDir dir;
    const std::string fifo = dir.file("show.mpg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    CliProcess cli(slowConversion(dir, fifo));
    std::string received;
    char buffer[65536];
    while (received.size() < 300000) {
        pollfd readable{reader, POLLIN, 0};
        ASSERT_EQ(::poll(&readable, 1, 60000), 1) << cli.err();
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        ASSERT_GE(n, 0);
        received.append(buffer, size_t(n));
    }
    cli.signal(SIGINT);
    cli.waitUntilDelivered(SIGINT);
    cli.signal(SIGINT);
    // A second Ctrl-C that lands while the program is already leaving meets the default
    // action and ends it by the signal, which a shell reports as 130 all the same.
    const int status = cli.wait();
    EXPECT_TRUE(status == 130 || status == 1000 + SIGINT) << status << "\n" << cli.err();
    ::close(reader);
    EXPECT_EQ(received.compare(0, 4, std::string("\0\0\1\xBA", 4)), 0);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(dir.entries(), kPhotosAnd("show.mpg"));
}

TEST(Kill, LeavesTheEarlierFileAndNothingElse)
{
    TempDir dir;
    const std::string output = dir.write("show.mpg", kEarlier);
    CliProcess cli(slowConversion(dir, output));
    ASSERT_TRUE(cli.waitForBytesIn(dir.path().string(), 300000)) << cli.err();
    cli.signal(SIGKILL);
    EXPECT_EQ(cli.wait(), 1000 + SIGKILL);
    EXPECT_EQ(ReadAll(output), kEarlier);
    EXPECT_EQ(dir.entries(), kPhotosAnd("show.mpg"))
        << "a temporary file with a name: the folder's file system has no unnamed ones";
}

} // namespace
