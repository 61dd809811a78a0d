#include "InputCheck.h"

#include "external/pvmp3/MusicInfo.h"
#include "ffmpeg/RegularFile.h"
#include "imaging/LoadPhoto.h"

#include <functional>
#include <new>
#include <set>

namespace convert {
namespace {

using Kind = base::FileError::Kind;

// The reason of an error whose text starts with the path, without it.
std::string detailOf(const std::string& what, const std::string& path)
{
    const std::string prefix = path + ": ";
    return what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
}

void checkMusicFile(const std::string& path)
{
    av::OpenRegularFile(path);
    pvmp3::readMusicInfo(path);
}

// Runs one file's check; a failure becomes a problem of that file. Errors that are not the
// file's own kind of failure count as damage, with their text as the detail.
void checkOne(InputProblem::Role role, const std::string& path,
              const std::function<void(const std::string&)>& check,
              std::vector<InputProblem>& problems)
{
    try {
        check(path);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const base::FileError& e) {
        problems.push_back({role, e.kind(), path, e.detail()});
    } catch (const std::exception& e) {
        problems.push_back({role, Kind::Damaged, path, detailOf(e.what(), path)});
    }
}

std::string joinedLines(const std::vector<InputProblem>& problems)
{
    std::string text;
    for (const InputProblem& p : problems)
        text += (text.empty() ? "" : "\n") + p.line();
    return text;
}

} // namespace

std::vector<InputProblem> CheckInputs(const ConversionInput& input)
{
    std::vector<InputProblem> problems;
    std::set<std::string> checked;
    for (const std::string& path : input.PhotoPaths)
        if (checked.insert(path).second)
            checkOne(InputProblem::Role::Photo, path, imaging::CheckPhotoFile, problems);
    checked.clear();
    for (const std::string& path : input.MusicPaths)
        if (checked.insert(path).second)
            checkOne(InputProblem::Role::Music, path, checkMusicFile, problems);
    return problems;
}

InputProblems::InputProblems(std::vector<InputProblem> problems)
    : std::runtime_error(joinedLines(problems))
    , problems_(std::move(problems))
{
}

} // namespace convert
