#pragma once

// The core keeps its texts and paths in UTF-8 std::strings; the widgets show QStrings.

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

namespace app {

inline QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A path as the file system names it (UTF-8 on this platform).
inline std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline QString FromLocalPath(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

} // namespace app
