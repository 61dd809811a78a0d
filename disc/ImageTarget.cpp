/*
 * Works out the names of the files a disc image goes into and checks them before anything is
 * written. The BIN file and DVD-Video folder names are derived from the image's name. Symbolic
 * links, devices and pipes are refused, as is any target that is the source MPEG file. An existing
 * DVD-Video folder must hold only VIDEO_TS and AUDIO_TS. A volume label is also built from the
 * image's file name.
 */
#include "ImageTarget.h"

#include "base/FileIdentity.h"
#include "base/OutputTarget.h"
#include "base/PathText.h"

#include <filesystem>
#include <stdexcept>

#include <sys/stat.h>

namespace disc {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuse(const std::string& path, const std::string& why)
{
    throw std::runtime_error(path + ": " + why);
}

// A path with no identity, such as one that does not exist yet, never matches.
bool sameFile(const std::string& a, const std::string& b)
{
    const auto ia = base::IdentityOf(a);
    return ia && ia == base::IdentityOf(b);
}

} // namespace

const char* ImageExtension(convert::DiscFormat format)
{
    return format == convert::DiscFormat::DVD ? ".iso" : ".cue";
}

bool ImageNameFits(const std::string& path, convert::DiscFormat format)
{
    return base::UpperAscii(base::FileExtension(path)) == base::UpperAscii(ImageExtension(format));
}

// Only an extension of exactly ".CUE" gives ".BIN". Mixed case, such as ".Cue", gives ".bin".
std::string BinPathOf(const std::string& cuePath)
{
    // Readers that look for the BIN by the sheet's name expect the same letter case.
    return base::ChangeFileExt(cuePath, base::FileExtension(cuePath) == ".CUE" ? ".BIN" : ".bin");
}

std::string DvdFolderOf(const std::string& isoPath)
{
    return base::ChangeFileExt(isoPath, ".dvd");
}

void CheckImageFile(const std::string& path, const std::string& source)
{
    struct stat st { };
    // A link is refused before the target is inspected, so its kind is never judged through the
    // link.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        refuse(path, "is a symbolic link; a disc image is not written through one");
    const base::OutputTarget target = base::InspectOutputTarget(path);
    if (target.kind == base::OutputTarget::Kind::Stream
        || target.kind == base::OutputTarget::Kind::StandardOutput)
        refuse(path, "is a device or a pipe, not a file");
    if (sameFile(path, source))
        refuse(path, "is the MPEG file the image is made from");
}

void CheckDvdFolder(const std::string& path, const std::string& source)
{
    struct stat st { };
    // A folder that does not exist is fine: nothing will be replaced.
    if (::lstat(path.c_str(), &st) != 0)
        return;
    if (!S_ISDIR(st.st_mode))
        refuse(path, "is in the way of the DVD-Video folder and is not one; not replaced");
    std::error_code error;
    // Only the first level is listed: each VIDEO_TS or AUDIO_TS entry must be a real folder, and
    // only the files directly in it are compared with the source.
    for (const fs::directory_entry& e : fs::directory_iterator(path, error)) {
        const std::string name = e.path().filename().string();
        if ((name != "VIDEO_TS" && name != "AUDIO_TS") || e.is_symlink() || !e.is_directory())
            refuse(path, "holds other things than a DVD-Video folder (" + name + "); not replaced");
        for (const fs::directory_entry& f : fs::directory_iterator(e.path(), error))
            if (sameFile(f.path().string(), source))
                refuse(path, "holds the MPEG file the image is made from; not replaced");
    }
    // One error code serves both listings, so a failure in either is reported here, after the
    // loop.
    if (error)
        refuse(path, "cannot read the folder: " + error.message());
}

// For example, "a/my show.iso" has the stem "my show", which gives "MY_SHOW". Each character
// outside A-Z, 0-9 and "_" becomes "_", and the label stops at 32 characters. A stem that leaves
// only underscores, or nothing, gets the fixed label.
std::string VolumeLabelOf(const std::string& path)
{
    std::string stem = fs::path(path).stem().string();
    std::string label;
    for (const char c : base::UpperAscii(stem)) {
        if (label.size() == 32)
            break;
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        label += plain ? c : '_';
    }
    if (label.find_first_not_of('_') == std::string::npos)
        return "VELTRANO";
    return label;
}

} // namespace disc
