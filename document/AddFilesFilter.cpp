/*
 * Filters paths offered for a project. The constructor indexes the paths already present by
 * duplicate-test key. Check then sorts out duplicates, other file types and names a project file
 * cannot store. ThrowIfRefused reports the unstorable names all at once. The helpers give the
 * reason a name is refused and a printable form of it.
 */
#include "AddFilesFilter.h"

#include "TextEncoding.h"

#include "base/PathText.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace document {

AddFilesFilter::AddFilesFilter(const std::vector<std::string_view>& existingPaths,
                               std::vector<std::string_view> extensions)
    : extensions_(std::move(extensions))
{
    keys_.reserve(existingPaths.size() * 2);
    for (std::string_view path : existingPaths)
        keys_.insert(base::DuplicateTestKey(path));
}

// Duplicates are found before the extension is looked at. The extension is compared in upper case
// with the list as given, so entries in the list must be upper case to match.
AddFilesFilter::Verdict AddFilesFilter::Check(std::string_view path)
{
    std::string key = base::DuplicateTestKey(path);
    if (keys_.count(key) != 0)
        return Verdict::Duplicate;
    const std::string extension = base::UpperAscii(base::FileExtension(path));
    if (std::find(extensions_.begin(), extensions_.end(), extension) == extensions_.end())
        return Verdict::OtherType;
    const std::string reason = UnstorableReason(path);
    if (!reason.empty()) {
        // A refused path's key is not recorded, so offering it again refuses and lists it again.
        refused_.push_back(PrintablePath(path) + ": " + reason);
        return Verdict::NotStorable;
    }
    // Only an accepted path adds its key, so a second copy in the same batch is reported as a
    // duplicate.
    keys_.insert(std::move(key));
    return Verdict::Add;
}

// Throws one std::runtime_error with one refused path per line, and does nothing if none were
// refused.
void AddFilesFilter::ThrowIfRefused() const
{
    if (refused_.empty())
        return;
    std::string message;
    for (const std::string& line : refused_)
        message += (message.empty() ? "" : "\n") + line;
    throw std::runtime_error(message);
}

// Line breaks are checked before the UTF-8 test, so a name with both problems gets the line-break
// reason. Empty means the name can be stored.
std::string UnstorableReason(std::string_view text)
{
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "the file name contains a line break, which a project file cannot hold; "
               "the file was not added";
    if (!IsValidUtf8(text))
        return "the file name is not UTF-8 text, which a project file cannot hold; "
               "the file was not added";
    return {};
}

// Line breaks become "\n" or "\r", and any byte that starts no valid UTF-8 sequence of 1 to 4
// bytes becomes "\xHH". For example, "a\nb" followed by the byte FF gives a\nb\xFF.
std::string PrintablePath(std::string_view path)
{
    std::string out;
    for (size_t i = 0; i < path.size();) {
        const char c = path[i];
        if (c == '\n' || c == '\r') {
            out += c == '\n' ? "\\n" : "\\r";
            ++i;
            continue;
        }
        size_t length = 1;
        // Finds the shortest valid UTF-8 sequence starting at i. Past the end, substr returns the
        // same shorter text, so a tail that is not valid never passes.
        while (length <= 4 && !IsValidUtf8(path.substr(i, length)))
            ++length;
        if (length <= 4 && i + length <= path.size()) {
            out.append(path.substr(i, length));
            i += length;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X",
                          unsigned(static_cast<unsigned char>(c)));
            out += escape;
            ++i;
        }
    }
    return out;
}

} // namespace document
