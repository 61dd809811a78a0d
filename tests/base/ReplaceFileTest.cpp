// The one writer that replaces a file: the old file stays whole until the new one is
// complete, a symbolic link keeps pointing at the file it names, and no temporary file is
// left behind, whichever way the write ends.

#include "base/ReplaceFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <optional>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using base::ReplaceFile;
using testing_helpers::ReadAll;
using testing_helpers::TempDir;

std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes past 4 KiB fail as they would on a full disk, while the object lives.
class SmallDisk {
public:
    SmallDisk()
    {
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &previousAction_);
        ::getrlimit(RLIMIT_FSIZE, &previousLimit_);
        rlimit small = previousLimit_;
        small.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            throw std::runtime_error("cannot limit the file size");
    }
    ~SmallDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
        ::sigaction(SIGXFSZ, &previousAction_, nullptr);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

private:
    struct sigaction previousAction_ { };
    rlimit previousLimit_{};
};

TEST(ReplaceFile, CreatesOrReplacesTheFileAndLeavesNothingElse)
{
    for (const bool oldFileExists : {false, true}) {
        TempDir dir;
        const std::string path = dir.file("show.vlt");
        if (oldFileExists)
            dir.write("show.vlt", std::string(10000, 'o'));
        base::ReplaceFileContent(path, "new content");
        EXPECT_EQ(ReadAll(path), "new content");
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.vlt"});
    }
}

TEST(ReplaceFile, AWriteThatFailsMidwayLeavesTheOldFileIntact)
{
    TempDir dir;
    const std::string old(3000, 'o');
    const std::string path = dir.write("show.vlt", old);
    {
        ReplaceFile file(path);
        SmallDisk disk;
        const std::string chunk(1000, 'n');
        try {
            for (int i = 0; i < 10; ++i)
                file.write(chunk);
            ADD_FAILURE() << "10000 bytes were written past a 4096-byte limit";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot write file: ", 0), 0u)
                << e.what();
        }
        EXPECT_EQ(ReadAll(path), old);
    }
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.vlt"});
}

TEST(ReplaceFile, AWriteAbandonedBeforeCommitLeavesTheOldFileIntact)
{
    TempDir dir;
    const std::string path = dir.write("show.mpg", "earlier video");
    std::string temporary;
    {
        ReplaceFile file(path);
        file.write("half a video");
        temporary = file.temporaryPath();
        EXPECT_EQ(ReadAll(temporary), "half a video");
    }
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(ReadAll(path), "earlier video");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.mpg"});
}

TEST(ReplaceFile, ASymbolicLinkStaysAndTheFileItNamesIsReplaced)
{
    TempDir dir;
    fs::create_directory(dir.path() / "links");
    fs::create_directory(dir.path() / "files");
    const std::string target = dir.write("files/real.vlt", "old");
    const std::string link = dir.file("links/show.vlt");
    fs::create_symlink("../files/real.vlt", link);
    {
        ReplaceFile file(link);
        // The temporary is beside the target, so that the rename stays on its file system.
        EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), dir.path() / "files");
        file.write("new");
        file.commit();
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../files/real.vlt");
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(filesIn(dir.path() / "links"), std::vector<std::string>{"show.vlt"});
    EXPECT_EQ(filesIn(dir.path() / "files"), std::vector<std::string>{"real.vlt"});
}

TEST(ReplaceFile, ATemporaryFilledByNameKeepsTheOldPermissions)
{
    // FFmpeg's muxer opens the temporary by its name and writes it; commit puts it in place.
    TempDir dir;
    const std::string path = dir.write("show.mpg", "earlier video");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ReplaceFile file(path);
    std::ofstream(file.temporaryPath(), std::ios::binary) << "new video";
    file.commit();
    EXPECT_EQ(ReadAll(path), "new video");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.mpg"});
}

TEST(ReplaceFile, WritersOfTheSameFileGetTemporariesOfTheirOwn)
{
    TempDir dir;
    const std::string path = dir.file("frame.png");
    std::optional<ReplaceFile> first(std::in_place, path), second(std::in_place, path);
    EXPECT_NE(first->temporaryPath(), second->temporaryPath());
    for (const ReplaceFile* file : {&*first, &*second}) {
        const fs::path temporary(file->temporaryPath());
        EXPECT_EQ(temporary.parent_path(), dir.path());
        EXPECT_EQ(temporary.filename().string().front(), '.') << "hidden";
    }
    first->write("first");
    second->write("second");
    second->commit();
    first.reset(); // abandoned: it must not touch what the other put in place
    EXPECT_EQ(ReadAll(path), "second");
    second.reset();
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"frame.png"});
}

TEST(ReplaceFile, ANameAtTheFileSystemsLimitStillGetsATemporary)
{
    TempDir dir;
    const std::string name = std::string(251, 'n') + ".mpg"; // 255 bytes, the usual limit
    const std::string path = dir.file(name);
    base::ReplaceFileContent(path, "video");
    EXPECT_EQ(ReadAll(path), "video");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{name});
}

} // namespace
