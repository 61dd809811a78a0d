// What the writer does with what it finds at the path: a pipe or a device is written to and
// stays; a folder, a socket, a link that leads nowhere and a read-only file are refused
// before anything is written, and are left as they were.

#include "base/ReplaceFile.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_helpers::ReadAll;
using testing_helpers::RunAsNobody;
using testing_helpers::TempDir;

// Reads a FIFO to its end on a thread of its own, as the program at the other end would.
class FifoReader {
public:
    explicit FifoReader(const std::string& path)
        : thread_([this, path] {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            char buffer[4096];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                received_.append(buffer, size_t(n));
            ::close(fd);
        })
    {
    }
    ~FifoReader()
    {
        if (thread_.joinable())
            thread_.join();
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    const std::string& received()
    {
        thread_.join();
        return received_;
    }

private:
    std::string received_;
    std::thread thread_;
};

TEST(ReplaceFileTarget, AFifoIsWrittenToAndStays)
{
    TempDir dir;
    for (const bool throughLink : {false, true}) {
        const std::string fifo = dir.file("pipe");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const std::string path = throughLink ? dir.file("link") : fifo;
        if (throughLink)
            fs::create_symlink("pipe", path);
        FifoReader reader(fifo);
        const std::string content(300000, 'v'); // more than a pipe holds at once
        base::ReplaceFileContent(path, content);
        EXPECT_EQ(reader.received(), content);
        EXPECT_TRUE(fs::is_fifo(fifo));
        EXPECT_EQ(dir.entries(),
                  throughLink ? (std::vector<std::string>{"link", "pipe"})
                              : std::vector<std::string>{"pipe"});
        fs::remove(fifo);
        fs::remove(dir.file("link"));
    }
}

TEST(ReplaceFileTarget, TheNullDeviceIsWrittenToAndStays)
{
    {
        base::ReplaceFile file("/dev/null");
        EXPECT_TRUE(file.writesDirectly());
        EXPECT_EQ(file.temporaryPath(), "");
        file.write("video");
        file.commit();
    }
    struct stat info { };
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0666u);
}

// A Unix socket bound at path, for as long as the object lives.
class BoundSocket {
public:
    explicit BoundSocket(const std::string& path)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot bind a socket at " + path);
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int fd_;
};

// "" when writing path fails with a message that starts with "<path>: <refusal>" and leaves
// the folder as it was; else what went wrong.
std::string refused(const std::string& path, const std::string& refusal, const TempDir& dir)
{
    const std::vector<std::string> before = dir.entries();
    try {
        base::ReplaceFileContent(path, "new content");
        return "written";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        if (message.rfind(path + ": " + refusal, 0) != 0)
            return "message: " + message;
    }
    return dir.entries() == before ? "" : "the folder changed";
}

TEST(ReplaceFileTarget, WhatIsNotAFileIsRefused)
{
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    dir.write("folder/inside", "kept");
    fs::create_symlink("folder", dir.file("to-folder"));
    fs::create_symlink("nothing", dir.file("to-nothing"));
    const BoundSocket socket(dir.file("socket"));
    const struct {
        std::string path, refusal;
    } cases[] = {
        {dir.file("folder"), "is a folder, not a file"},
        {dir.file("folder/"), "is a folder, not a file"},
        {dir.file("to-folder"), "is a folder, not a file"},
        {dir.file("socket"), "is a socket, not a file"},
        {dir.file("to-nothing"), "cannot follow the link: No such file or directory"},
        {"", "cannot save: No such file or directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refused(c.path, c.refusal, dir), "") << c.path;
    EXPECT_EQ(ReadAll(dir.file("folder/inside")), "kept");
    EXPECT_TRUE(fs::is_socket(dir.file("socket")));
}

// A file that has no write permission bit is not replaced, also by the superuser; a file that
// only others may write is not replaced by an ordinary user. Either stays as it was.
TEST(ReplaceFileTarget, AReadOnlyFileIsRefused)
{
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all); // let "nobody" in
    const std::string readOnly = dir.write("locked.vlt", "old");
    fs::permissions(readOnly,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("locked.vlt", dir.file("to-locked.vlt"));
    const std::string othersOnly = dir.write("theirs.vlt", "old");
    fs::permissions(othersOnly,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);

    EXPECT_EQ(refused(readOnly, "is read-only: Permission denied", dir), "");
    EXPECT_EQ(refused(dir.file("to-locked.vlt"), "is read-only: Permission denied", dir), "");
    const auto asNobody = [&](const std::string& path, const char* refusal) {
        return RunAsNobody([&] { return refused(path, refusal, dir).empty() ? 0 : 1; });
    };
    EXPECT_EQ(asNobody(readOnly, "is read-only: Permission denied"), 0);
    if (::geteuid() == 0) { // the owner, for a test that does not run as the superuser
        EXPECT_EQ(asNobody(othersOnly, "cannot save: Permission denied"), 0);
    }
    for (const std::string& path : {readOnly, othersOnly})
        EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(fs::status(readOnly).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// An ordinary user puts the file in place as the superuser does (where the kernel does not let
// an ordinary user name an unnamed file directly, through /proc), and nothing else is left.
TEST(ReplaceFileTarget, AnOrdinaryUserPutsTheFileInPlace)
{
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string path = dir.file("show.vlt");
    EXPECT_EQ(RunAsNobody([&] {
                  try {
                      base::ReplaceFileContent(path, "first");
                      base::ReplaceFileContent(path, "second");
                      return ReadAll(path) == "second" ? 0 : 1;
                  } catch (const std::exception&) {
                      return 2;
                  }
              }),
              0);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"show.vlt"});
}

TEST(ReplaceFileTarget, AFileOfAnotherOwnerKeepsItsOwnerAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser writes another user's file";
    TempDir dir;
    const std::string path = dir.write("theirs.mpg", "old");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    base::ReplaceFileContent(path, "new");
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

} // namespace
