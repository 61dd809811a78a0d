// A save replaces the project file as a whole: when it fails (no room, no permission) the
// earlier file stays as it was, no temporary file is left, and the error names the file.

#include "document/ProjectFile.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using document::MusicList;
using document::PhotoEntry;
using document::PhotoList;
using testing_helpers::ReadAll;
using testing_helpers::TempDir;

// Another program's section comes before a photo list, so each test can check that a failed save
// leaves these exact bytes and that a successful one keeps the foreign section.
const std::string kOldProject = "[Mine]\r\nkeep=1\r\n[ListView10]\r\nCaption=/old.jpg\r\n";

// Each caption holds multi-byte UTF-8 and a number, so 500 entries come to far more than the
// 4096-byte file size limit set below.
PhotoList manyPhotos(int count)
{
    std::vector<PhotoEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({"/photos/新的照片 " + std::to_string(i) + ".jpg", "", "JPG", "", 2});
    PhotoList list;
    list.ReplaceEntries(std::move(entries));
    return list;
}

// The names are sorted, so the comparisons with an expected vector do not depend on directory
// order. Any temporary file left beside the target would show up as an extra name.
std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Saves, expecting an error that names path and contains reason.
void expectSaveFails(const std::string& path, const std::string& reason)
{
    try {
        document::SaveProject(path, manyPhotos(3), MusicList{});
        ADD_FAILURE() << "no error saving " << path;
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with the path followed by ": ".
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
}

// 0 when saving into path fails with an error naming it and saying "Permission denied".
int saveIsRefused(const std::string& path)
{
    // This returns a code instead of asserting, because the test compares what RunAsNobody returns
    // with 0: 1 means the save succeeded and 2 means the error text was wrong.
    try {
        document::SaveProject(path, manyPhotos(3), MusicList{});
        return 1;
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        return message.rfind(path + ": ", 0) == 0
                && message.find("Permission denied") != std::string::npos
            ? 0
            : 2;
    }
}

TEST(ProjectSave, AFullDiskLeavesTheOldFileIntact)
{
    TempDir dir;
    const std::string path = dir.write("full.vlt", kOldProject);
    // A file size limit makes writes past it fail as a full disk would.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered and the hard limit stays, so restoring the saved limits
    // afterwards is allowed.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
        document::SaveProject(path, manyPhotos(500), MusicList{});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // The limit has to stop the write itself, so the error must be the write error for this
        // path and not a failure to open.
        EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot write file: ", 0), 0u) << e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(ReadAll(path), kOldProject);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"full.vlt"});
}

TEST(ProjectSave, AReadOnlyFolderOrFileLeavesTheOldFileIntact)
{
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all); // let "nobody" in
    const fs::path folder = dir.path() / "readonly";
    fs::create_directory(folder);
    const std::string inReadOnlyFolder = dir.write("readonly/p.vlt", kOldProject);
    // The file is writable by everyone, so the refusal can only come from the folder, which is
    // made read-only and searchable next.
    fs::permissions(inReadOnlyFolder,
                    fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec
                        & ~fs::perms::others_exec);
    fs::permissions(folder,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                        | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string readOnlyFile = dir.write("locked.vlt", kOldProject);
    // This read-only file sits in a folder anyone may write to, yet saving over it must still be
    // refused.
    fs::permissions(readOnlyFile,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    EXPECT_EQ(testing_helpers::RunAsNobody([&] { return saveIsRefused(inReadOnlyFolder); }), 0);
    EXPECT_EQ(testing_helpers::RunAsNobody([&] { return saveIsRefused(readOnlyFile); }), 0);

    EXPECT_EQ(ReadAll(inReadOnlyFolder), kOldProject);
    EXPECT_EQ(ReadAll(readOnlyFile), kOldProject);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"p.vlt"});
    // The writable top folder holds only the original two entries, so a refused save left no
    // temporary file there either.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"locked.vlt", "readonly"}));
}

TEST(ProjectSave, AMissingFolderOrAFolderInTheWayIsNamed)
{
    TempDir dir;
    // Missing folders on the way to the target are not created, and the error keeps the system's
    // reason text.
    expectSaveFails(dir.file("no/such/folder/p.vlt"), "No such file or directory");
    fs::create_directory(dir.path() / "taken.vlt");
    // A directory that already has the project's name counts as a failure, and afterwards it is
    // still the only entry.
    expectSaveFails(dir.file("taken.vlt"), "Is a directory");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"taken.vlt"});
}

TEST(ProjectSave, AReplacedFileKeepsItsPermissionsAndALinkKeepsPointingAtIt)
{
    TempDir dir;
    const std::string target = dir.write("real.vlt", kOldProject);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string link = dir.file("link.vlt");
    fs::create_symlink(target, link);

    // The save goes through the symbolic link, so the new content must land in the target and not
    // replace the link.
    document::SaveProject(link, manyPhotos(2), MusicList{});

    EXPECT_TRUE(fs::is_symlink(link));
    // The target keeps its 0640 mode after being replaced, instead of getting a new file's default
    // mode.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string saved = ReadAll(target);
    // The foreign [Mine] section is kept, the encoding mark is added after it, and the old
    // ListView10 entry now holds the first new photo.
    EXPECT_EQ(saved.rfind("[Mine]\r\nkeep=1\r\n[Veltrano]\r\nEncoding=UTF-8\r\n"
                          "[ListView10]\r\nCaption=/photos/新的照片 0.jpg\r\n",
                          0),
              0u)
        << saved;
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"link.vlt", "real.vlt"}));
}

} // namespace
