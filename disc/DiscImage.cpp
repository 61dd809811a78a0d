/*
 * Makes a disc image from an MPEG file. It checks the image name against the format and checks
 * that the source is a regular file. It then checks every target before any tool runs. A DVD is
 * authored in a work folder, written as an ISO, and its DVD-Video folder renamed into place. A VCD
 * or SVCD is handed to WriteVcdImage.
 */
#include "DiscImage.h"

#include "DvdAuthoring.h"
#include "ImageTarget.h"
#include "IsoImage.h"
#include "VcdImage.h"
#include "WorkFolder.h"

#include "base/FileError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <sys/stat.h>

namespace disc {
namespace {

// Reports a missing source separately from one that cannot be read, and also rejects a source that
// is not a regular file, such as a folder.
void checkSource(const std::string& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        throw base::FileError(errno == ENOENT ? base::FileError::Kind::Missing
                                              : base::FileError::Kind::Unreadable,
                              path, std::string("cannot open: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        throw base::FileError(base::FileError::Kind::Unreadable, path, "is not a file");
}

void renameOrThrow(const std::string& from, const std::string& to, const std::string& shown)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw std::runtime_error(
            shown + ": cannot put the DVD-Video folder in place: " + std::strerror(errno));
}

// All checks run before the work folder exists, so a refused target leaves nothing behind. The new
// folder replaces the old one only after the ISO is written.
void makeDvd(const DiscImageRequest& r)
{
    const std::string folder = DvdFolderOf(r.ImagePath);
    CheckImageFile(r.ImagePath, r.MpegPath);
    CheckDvdFolder(folder, r.MpegPath);
    WorkFolder work(r.ImagePath);
    const std::string made = AuthorDvd(r.MpegPath, r.Tv, r.Chapters, work, r.ImagePath);
    WriteDvdIso(made, r.ImagePath);
    // The folder made earlier goes into the work folder, and with it when that goes.
    struct stat st { };
    // lstat sees a symbolic link itself, so a link at the folder's place is moved as well.
    const bool hadOld = ::lstat(folder.c_str(), &st) == 0;
    if (hadOld)
        renameOrThrow(folder, work.file("old"), folder);
    try {
        renameOrThrow(made, folder, folder);
    } catch (...) {
        // If the new folder cannot be moved in, the old one is moved back before the error goes
        // on.
        if (hadOld)
            std::rename(work.file("old").c_str(), folder.c_str());
        throw;
    }
}

void makeVcd(const DiscImageRequest& r)
{
    CheckImageFile(r.ImagePath, r.MpegPath);
    // Both the CUE sheet and its BIN file are checked, because both are written.
    CheckImageFile(BinPathOf(r.ImagePath), r.MpegPath);
    WriteVcdImage(r.MpegPath, r.Format, r.ImagePath);
}

} // namespace

void MakeDiscImage(const DiscImageRequest& request)
{
    // The name is checked before the source, so a wrong extension is reported even when the MPEG
    // file is also at fault.
    if (!ImageNameFits(request.ImagePath, request.Format))
        throw std::runtime_error(
            request.ImagePath + ": the image of a "
            + (request.Format == convert::DiscFormat::DVD ? "DVD" : "VCD or SVCD") + " is named \"*"
            + ImageExtension(request.Format) + "\"");
    checkSource(request.MpegPath);
    if (request.Format == convert::DiscFormat::DVD)
        makeDvd(request);
    else
        makeVcd(request);
}

} // namespace disc
