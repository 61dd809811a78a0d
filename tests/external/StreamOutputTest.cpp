// The program stream written into a pipe: the muxers of the three discs never seek back, so
// a reader at the other end of a FIFO gets the very bytes that a file gets, and the FIFO
// stays a FIFO.

#include "TestSlideshow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class StreamOutput : public ::testing::TestWithParam<std::string> { };

// Everything that comes out of the FIFO at path until the writer closes it.
std::thread readAll(const std::string& path, std::string& received)
{
    return std::thread([path, &received] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char buffer[65536];
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, size_t(n));
        ::close(fd);
    });
}

TEST_P(StreamOutput, AFifoGetsTheBytesOfAFile)
{
    TempDir dir;
    writeToneWav(dir.file("tone.wav"), 44100, 2, 0.0, 0.5);
    const auto encode = [&](const std::string& path) {
        Slideshow show(profileNamed(GetParam()));
        show.frames = 30;
        show.music = {{dir.file("tone.wav")}};
        EXPECT_EQ(show.convert(path, true), MclResult::Finished);
    };
    encode(dir.file("show.mpg"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::string received;
    std::thread reader = readAll(dir.file("pipe"), received);
    encode(dir.file("pipe"));
    reader.join();
    const std::string file = readFile(dir.file("show.mpg"));
    ASSERT_GT(file.size(), 10000u);
    EXPECT_TRUE(received == file) << received.size() << " bytes through the pipe, " << file.size()
                                  << " in the file";
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe")));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"pipe", "show.mpg", "tone.wav"}));
}

INSTANTIATE_TEST_SUITE_P(Discs, StreamOutput, ::testing::Values("VCD-NTSC", "SVCD-PAL", "DVD-NTSC"),
                         [](const auto& test) {
                             std::string name = test.param;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

TEST(StreamOutput, TheNullDeviceTakesAWholeRunAndStays)
{
    Slideshow show(profileNamed("VCD-PAL"));
    EXPECT_EQ(show.convert("/dev/null"), MclResult::Finished);
    struct stat info { };
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

} // namespace
