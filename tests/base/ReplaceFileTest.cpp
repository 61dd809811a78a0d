// The one writer that replaces a file: the old file stays whole until the new one is
// complete, a symbolic link keeps pointing at the file it names, and no temporary file is
// left behind, whichever way the write ends; with an unnamed temporary file (where the file
// system has them) and with a named one (where it has not).

#include "base/ReplaceFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using base::ReplaceFile;
using base::TemporaryFile;
using testing_helpers::ReadAll;
using testing_helpers::TempDir;

// Lists the names of all entries directly in folder, hidden ones included, so a named temporary
// that starts with "." still shows up; sorting makes the comparison with an expected vector
// independent of the order the directory yields them.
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
        // SIGXFSZ is ignored before the limit is set, so a write past the limit fails with an
        // error instead of the signal's default action ending the test process; the action it
        // replaces is kept for the destructor.
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &previousAction_);
        ::getrlimit(RLIMIT_FSIZE, &previousLimit_);
        // Only the soft limit is lowered and the hard limit stays as it was, which lets the
        // destructor raise the soft limit back.
        rlimit small = previousLimit_;
        small.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            throw std::runtime_error("cannot limit the file size");
    }
    // The limit is restored before the signal action, so the default action of SIGXFSZ never
    // returns while the 4096-byte limit still holds.
    ~SmallDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
        ::sigaction(SIGXFSZ, &previousAction_, nullptr);
    }
    // Copying is refused so that only one object restores the saved limit and action.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

private:
    struct sigaction previousAction_ { };
    rlimit previousLimit_{};
};

// Every test runs with both kinds of temporary file.
class ReplaceFileWith : public ::testing::TestWithParam<TemporaryFile::Kind> {
protected:
    // True only for the Named parameter; the tests use it to guard the checks that need a
    // temporary path visible in the folder.
    static bool named() { return GetParam() == TemporaryFile::Kind::Named; }
    // The writer is destroyed at the end of this scope, after commit has put the file in place.
    static void replace(const std::string& path, std::string_view content)
    {
        ReplaceFile file(path, GetParam());
        file.write(content);
        file.commit();
    }
};

TEST_P(ReplaceFileWith, CreatesOrReplacesTheFileAndLeavesNothingElse)
{
    // The first pass creates the file and the second replaces a 10000-byte file with 11 bytes, so
    // leftover old bytes would show in ReadAll.
    for (const bool oldFileExists : {false, true}) {
        // A fresh folder for each pass, so the second pass does not see the first one's file.
        TempDir dir;
        const std::string path = dir.file("show.vlt");
        if (oldFileExists)
            dir.write("show.vlt", std::string(10000, 'o'));
        replace(path, "new content");
        EXPECT_EQ(ReadAll(path), "new content");
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.vlt"});
    }
}

TEST_P(ReplaceFileWith, AWriteThatFailsMidwayLeavesTheOldFileIntact)
{
    TempDir dir;
    const std::string old(3000, 'o');
    const std::string path = dir.write("show.vlt", old);
    {
        ReplaceFile file(path, GetParam());
        // Declared after the writer, so the temporary is opened before the limit applies and the
        // limit is lifted before the writer is destroyed.
        SmallDisk disk;
        const std::string chunk(1000, 'n');
        try {
            // Ten 1000-byte chunks total 10000 bytes, more than twice the 4096-byte limit, so the
            // test expects one of these writes to throw.
            for (int i = 0; i < 10; ++i)
                file.write(chunk);
            ADD_FAILURE() << "10000 bytes were written past a 4096-byte limit";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 checks only that the message begins with the path and ":
            // cannot write file: ", whatever system error text follows.
            EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot write file: ", 0), 0u)
                << e.what();
        }
        // Checked while the failed writer still exists and again after it is destroyed; both times
        // the 3000 old bytes must be there.
        EXPECT_EQ(ReadAll(path), old);
    }
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.vlt"});
}

TEST_P(ReplaceFileWith, AWriteAbandonedBeforeCommitLeavesTheOldFileIntact)
{
    TempDir dir;
    const std::string path = dir.write("show.mpg", "earlier video");
    // Kept outside the scope, so the temporary's absence can be checked after the writer is gone.
    std::string temporary;
    {
        ReplaceFile file(path, GetParam());
        file.write("half a video");
        temporary = file.temporaryPath();
        if (named()) {
            EXPECT_EQ(ReadAll(temporary), "half a video");
        } else {
            EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.mpg"})
                << "an unnamed temporary is seen nowhere";
        }
    }
    // An empty path means no named temporary, as the killed-process test reads it; any named one
    // must be gone once the writer is destroyed without commit.
    EXPECT_TRUE(temporary.empty() || !fs::exists(temporary));
    EXPECT_EQ(ReadAll(path), "earlier video");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.mpg"});
}

TEST_P(ReplaceFileWith, ASymbolicLinkStaysAndTheFileItNamesIsReplaced)
{
    TempDir dir;
    fs::create_directory(dir.path() / "links");
    fs::create_directory(dir.path() / "files");
    const std::string target = dir.write("files/real.vlt", "old");
    const std::string link = dir.file("links/show.vlt");
    // The link's text is relative to the links folder, so it resolves to files/real.vlt only when
    // followed from where it lies.
    fs::create_symlink("../files/real.vlt", link);
    {
        ReplaceFile file(link, GetParam());
        // The temporary is beside the target, so that the rename stays on its file system.
        if (named()) {
            EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), dir.path() / "files");
        }
        file.write("new");
        file.commit();
    }
    EXPECT_TRUE(fs::is_symlink(link));
    // The link keeps its exact relative text, so it was neither replaced by a regular file nor
    // rewritten.
    EXPECT_EQ(fs::read_symlink(link), "../files/real.vlt");
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(filesIn(dir.path() / "links"), std::vector<std::string>{"show.vlt"});
    EXPECT_EQ(filesIn(dir.path() / "files"), std::vector<std::string>{"real.vlt"});
}

TEST_P(ReplaceFileWith, ContentWrittenThroughTheDescriptorKeepsTheOldPermissions)
{
    // FFmpeg's muxer writes the descriptor itself; commit puts the file in place.
    TempDir dir;
    const std::string path = dir.write("show.mpg", "earlier video");
    // Mode 0640: owner read and write, group read.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    // Set explicitly, so the later check does not depend on the umask the file was created with.
    fs::permissions(path, mode);
    ReplaceFile file(path, GetParam());
    // A raw write on the descriptor bypasses write(), so commit has to put in place bytes the
    // writer never saw.
    ASSERT_EQ(::write(file.fd(), "new video", 9), 9);
    file.commit();
    EXPECT_EQ(ReadAll(path), "new video");
    // Masking with perms::all (0777) leaves out set-id and sticky bits.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, mode);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.mpg"});
}

TEST_P(ReplaceFileWith, WritersOfTheSameFileGetTemporariesOfTheirOwn)
{
    TempDir dir;
    // No file exists at the path yet, so both writers create it.
    const std::string path = dir.file("frame.png");
    // std::optional lets each writer be destroyed at a chosen point with reset.
    std::optional<ReplaceFile> first(std::in_place, path, GetParam()),
        second(std::in_place, path, GetParam());
    EXPECT_NE(first->fd(), second->fd());
    if (named()) {
        EXPECT_NE(first->temporaryPath(), second->temporaryPath());
        for (const ReplaceFile* file : {&*first, &*second}) {
            const fs::path temporary(file->temporaryPath());
            EXPECT_EQ(temporary.parent_path(), dir.path());
            EXPECT_EQ(temporary.filename().string().front(), '.') << "hidden";
        }
    }
    first->write("first");
    second->write("second");
    second->commit();
    // Destroyed after the other writer's commit, so its cleanup runs while "second" is already in
    // place.
    first.reset(); // abandoned: it must not touch what the other put in place
    EXPECT_EQ(ReadAll(path), "second");
    // Only after both writers are gone must the folder hold the single committed file.
    second.reset();
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"frame.png"});
}

// Whether text is whole UTF-8 sequences (the temporary's name is cut between them).
bool wholeUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length comes from the lead byte: below 0x80 is 1, 0xF0 and up is 4, 0xE0 and up is
        // 3, anything else 2; a lead of 0xE7 gives 3.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // A sequence cut off at the end of the text is what a name cut inside a character looks
        // like.
        if (i + length > text.size())
            return false;
        // Every following byte must have the form 10xxxxxx.
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

TEST_P(ReplaceFileWith, NamesAtTheFileSystemsLimitStillGetATemporary)
{
    std::string wide; // 83 three-byte characters: 249 bytes, 253 with ".mpg"
    for (int i = 0; i < 83; ++i)
        wide += "照";
    // The byte lengths are 255, 245, 253 and 250, all within the common 255-byte name limit, so
    // any prefix or suffix added to form the temporary's name must be made to fit.
    const std::string names[] = {std::string(251, 'n') + ".mpg", std::string(245, 'n'),
                                 wide + ".mpg", std::string(1, 'n') + wide};
    for (const std::string& name : names) {
        TempDir dir;
        const std::string path = dir.file(name);
        {
            ReplaceFile file(path, GetParam());
            const std::string temporary = fs::path(file.temporaryPath()).filename().string();
            // For an unnamed temporary the path is empty, giving an empty file name, which passes
            // both checks.
            EXPECT_LE(temporary.size(), 255u);
            EXPECT_TRUE(wholeUtf8(temporary)) << temporary;
            file.write("video");
            file.commit();
        }
        EXPECT_EQ(ReadAll(path), "video") << name.size();
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{name});
    }
}

// The third argument gives the instantiated tests the suffixes Named and Unnamed in place of
// parameter indices.
INSTANTIATE_TEST_SUITE_P(Temporaries, ReplaceFileWith,
                         ::testing::Values(TemporaryFile::Kind::UnnamedWherePossible,
                                           TemporaryFile::Kind::Named),
                         [](const auto& test) {
                             return test.param == TemporaryFile::Kind::Named ? "Named" : "Unnamed";
                         });

// A process killed in the middle of a write (no handler runs) leaves the old file and, with
// an unnamed temporary, nothing else.
TEST(ReplaceFile, AProcessKilledMidwayLeavesTheOldFileAndNothingElse)
{
    TempDir dir;
    const std::string path = dir.write("show.mpg", "earlier video");
    // The child uses this pipe to report which kind of temporary it got.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ReplaceFile file(path);
        // 1 << 20 is 1048576 bytes.
        file.write(std::string(1 << 20, 'n'));
        // 'u' when the temporary path is empty, 'n' when a named temporary was made.
        const char named = file.temporaryPath().empty() ? 'u' : 'n';
        // If the report cannot be sent, the child exits with status 1, and the parent's check for
        // SIGKILL then fails.
        if (::write(report[1], &named, 1) != 1)
            ::_exit(1);
        ::raise(SIGKILL);
    }
    ::close(report[1]);
    char kind = 0;
    // The parent has already closed its write end, so if the child dies before reporting, read
    // returns 0 instead of blocking.
    const ssize_t got = ::read(report[0], &kind, 1);
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked only after waitpid, so an early return from ASSERT still leaves the child reaped.
    ASSERT_EQ(got, 1);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(ReadAll(path), "earlier video");
    // A named temporary survives a kill because no cleanup runs, so the check for leftover files
    // applies only to the unnamed kind.
    if (kind == 'n')
        GTEST_SKIP() << "the file system has no unnamed temporary files";
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"show.mpg"});
}

} // namespace
