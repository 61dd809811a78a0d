#include "IsoImage.h"

#include "ChildProcess.h"
#include "ImageTarget.h"

#include "base/ReplaceFile.h"

#include <filesystem>

namespace disc {

void WriteDvdIso(const std::string& folder, const std::string& isoPath)
{
    base::ReplaceFile image(isoPath, base::TemporaryFile::Kind::Named);
    // The tool writes the named temporary beside the image (an absolute path, never read as
    // an option); the writer then puts it in place as any file of the program.
    const std::string temporary = std::filesystem::absolute(image.temporaryPath()).string();
    RunTool({"genisoimage",
             "genisoimage",
             {"-dvd-video", "-quiet", "-V", VolumeLabelOf(isoPath), "-o", temporary,
              std::filesystem::absolute(folder).string()},
             {}},
            isoPath);
    image.commit();
}

} // namespace disc
