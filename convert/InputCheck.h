#pragma once

#include "ConversionInput.h"

#include "base/FileError.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace convert {

// One photo or music file of a conversion's input that cannot be used.
struct InputProblem {
    enum class Role { Photo, Music };
    Role role = Role::Photo;
    base::FileError::Kind kind = base::FileError::Kind::Damaged;
    std::string path;
    std::string detail; // the reason, in English, with the library's or system's text

    // "<path>: <detail>", the line the command line prints.
    std::string line() const { return path + ": " + detail; }
};

// Checks every photo and music file of the input before anything is encoded, and returns one
// problem per file that cannot be used (in list order, photos first; a file listed twice is
// reported once), none when all can. A photo must be there, readable, of a known extension,
// its header read by its type's reader and its picture size within the limits (see
// imaging::CheckPhotoFile); a music file must be there, readable, and its header read as WAV
// or MP3. The pixels and the sound are not decoded: a file damaged further in still fails at
// its turn in the run.
std::vector<InputProblem> CheckInputs(const ConversionInput& input);

// What a conversion throws when the check found problems: all of them, and what() their
// lines, one a line.
class InputProblems : public std::runtime_error {
public:
    explicit InputProblems(std::vector<InputProblem> problems);
    const std::vector<InputProblem>& problems() const { return problems_; }

private:
    std::vector<InputProblem> problems_;
};

} // namespace convert
