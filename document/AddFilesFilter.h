#pragma once

// The tests an add command of the photo list or the music list puts each chosen file
// through, in order: not yet in the list, of a type the list takes, and a name that a
// project file can hold.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace document {

class AddFilesFilter {
public:
    enum class Verdict { Add, Duplicate, OtherType, NotStorable };

    // existingPaths: the Path of every entry already in the list. extensions: the upper-case
    // extensions, dot included, that the list takes.
    AddFilesFilter(const std::vector<std::string_view>& existingPaths,
                   std::vector<std::string_view> extensions);

    // The verdict on the next chosen path. A path that is to be added counts as an existing
    // entry for the paths after it; a path that cannot be stored is remembered.
    Verdict Check(std::string_view path);

    // Remembers a file that passed the tests but could not be added after all, with the
    // message that names it and the reason.
    void Refuse(std::string message) { refused_.push_back(std::move(message)); }

    // Throws std::runtime_error with one line for each remembered file, when there is any.
    void ThrowIfRefused() const;

private:
    // The duplicate test compares trimmed paths byte for byte; a hashed set answers it in one
    // look-up with the same result as a scan over the entries.
    std::unordered_set<std::string> keys_;
    std::vector<std::string_view> extensions_;
    std::vector<std::string> refused_; // one message line each
};

// Why a path cannot be stored in a project file (a line break, or bytes that are not UTF-8
// text), or an empty text when it can.
std::string UnstorableReason(std::string_view text);

// The path as it can be shown on one line: line breaks and bytes that are not UTF-8 written
// as escapes ("\n", "\r", "\xNN").
std::string PrintablePath(std::string_view path);

} // namespace document
