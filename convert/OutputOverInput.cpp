/*
 * Compares the output path's file identity with that of each photo, music file and project file,
 * so that any name or link leading to the same file is caught; the first match throws, and an
 * output that does not exist yet ends the check at once.
 */
#include "OutputOverInput.h"

#include "base/FileIdentity.h"

#include <stdexcept>

namespace convert {
namespace {

void refuseSameFile(const base::FileIdentity& output, const ConversionInput& input,
                    const std::string& kind, const std::string& path)
{
    // A path with no identity gives an empty optional, which never equals the output's, so a
    // missing input is not refused here.
    if (base::IdentityOf(path) == output)
        throw std::runtime_error(input.OutputPath + ": the output is the same file as the " + kind
                                 + " " + path + "; choose another output file");
}

} // namespace

void RefuseOutputOverInput(const ConversionInput& input)
{
    const std::optional<base::FileIdentity> output = base::IdentityOf(input.OutputPath);
    if (!output)
        return; // a new file: it cannot be any of them
    for (const std::string& photo : input.PhotoPaths)
        refuseSameFile(*output, input, "photo", photo);
    for (const std::string& music : input.MusicPaths)
        refuseSameFile(*output, input, "music file", music);
    if (!input.ProjectPath.empty())
        refuseSameFile(*output, input, "project file", input.ProjectPath);
}

} // namespace convert
