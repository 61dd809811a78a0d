#pragma once

// The window's Chinese wording of a file that cannot be used, for the error report
// (ErrorReport.h): the core names the kind of failure, the file and an English detail, and
// the window says which file and what is wrong in a sentence of its own, with the system's or
// FFmpeg's own text after it where there is one.

#include "base/FileError.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace app {

enum class FileRole { Photo, Music, Output };

// "无法读取相片 /照片/a.jpg：文件已损坏（Invalid data found when processing input）" and the like.
QString FileErrorSentence(FileRole role, base::FileError::Kind kind, const std::string& path,
                          const std::string& detail);

// The role of a file named in an error outside the input check: a file that could not be
// written is the output, a WAV or MP3 is music, anything else a photo.
FileRole RoleOfFailedFile(base::FileError::Kind kind, const std::string& path);

// A warning of a finished run ("<path>: <detail>") in Chinese when it names one of the
// photos or music files, else as it is.
QString WarningSentence(const std::string& warning, const std::vector<std::string>& photoPaths,
                        const std::vector<std::string>& musicPaths);

} // namespace app
