/*
 * Builds Chinese sentences about files that cannot be used. FileErrorSentence joins an opening
 * chosen by the file's role, the path and a fixed wording for the failure kind, then adds the
 * library's or system's own text that ownText cuts out of the English detail. RoleOfFailedFile
 * picks the role from the kind and the extension. WarningSentence rewrites a finished run's
 * "<path>: <detail>" warning in the same manner.
 */
#include "FileErrorText.h"

#include "Text.h"

#include "base/PathText.h"

namespace app {
namespace {

using Kind = base::FileError::Kind;

const char* whatIsWrong(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
        return "文件不存在";
    case Kind::Unreadable:
        return "无法打开或读取文件";
    case Kind::UnknownType:
        return "文件类型未知";
    case Kind::NotOfType:
        return "文件内容与其类型不符";
    case Kind::Damaged:
        return "文件已损坏";
    case Kind::TooLarge:
        return "文件或图片太大";
    case Kind::Unsupported:
        return "不支持此文件格式的变体";
    case Kind::NotWritable:
        return "无法写入文件";
    }
    // Reached only for a value outside the listed kinds, since every listed case returns.
    return "文件无法使用";
}

// The library's or the system's own text in an English detail: what stands in its last
// parentheses ("damaged (Invalid data found when processing input)"), or after its last colon
// for a system error ("cannot open file: No such file or directory"); empty when it has none.
std::string ownText(Kind kind, const std::string& detail)
{
    if (!detail.empty() && detail.back() == ')') {
        // Example: for "x (abc)" the size is 7 and open is 2, so substr(3, 7 - 2 - 2) gives "abc".
        const size_t open = detail.rfind('(');
        if (open != std::string::npos)
            return detail.substr(open + 1, detail.size() - open - 2);
    }
    // A parenthesised end is taken for any kind, but the text after the last ": " only for the
    // three system kinds; for any other kind the result is empty.
    const bool systemError
        = kind == Kind::Missing || kind == Kind::Unreadable || kind == Kind::NotWritable;
    const size_t colon = detail.rfind(": ");
    return systemError && colon != std::string::npos ? detail.substr(colon + 2) : std::string();
}

QString openingOf(FileRole role)
{
    switch (role) {
    case FileRole::Photo:
        return QString::fromUtf8("无法读取相片 ");
    case FileRole::Music:
        return QString::fromUtf8("无法读取音乐文件 ");
    case FileRole::Output:
        break;
    }
    return QString::fromUtf8("无法写入输出文件 ");
}

} // namespace

QString FileErrorSentence(FileRole role, Kind kind, const std::string& path,
                          const std::string& detail)
{
    QString text = openingOf(role) + FromLocalPath(path) + QString::fromUtf8("：");
    // An unknown extension's detail is the program's own Chinese text already.
    if (kind == Kind::UnknownType)
        return text + Q(detail);
    text += QString::fromUtf8(whatIsWrong(kind));
    const std::string own = ownText(kind, detail);
    if (!own.empty())
        text += QString::fromUtf8("（") + Q(own) + QString::fromUtf8("）");
    return text;
}

FileRole RoleOfFailedFile(Kind kind, const std::string& path)
{
    if (kind == Kind::NotWritable)
        return FileRole::Output;
    // The upper-cased extension matches ".wav" and ".Mp3" alike; an UnknownType failure is never
    // music, whatever its extension.
    const std::string extension = base::UpperAscii(base::FileExtension(path));
    if (kind != Kind::UnknownType && (extension == ".WAV" || extension == ".MP3"))
        return FileRole::Music;
    return FileRole::Photo;
}

QString WarningSentence(const std::string& warning, const std::vector<std::string>& photoPaths,
                        const std::vector<std::string>& musicPaths)
{
    // Music paths are tried before photo paths, so a warning whose start matches one of each is
    // worded as music; rfind(prefix, 0) == 0 only tests that the warning starts with "<path>: ".
    for (const std::string& path : musicPaths) {
        const std::string prefix = path + ": ";
        if (warning.rfind(prefix, 0) != 0)
            continue;
        // Damaged is passed so that only a parenthesised end is kept, never the text after a
        // colon.
        const std::string own = ownText(Kind::Damaged, warning);
        QString text = QString::fromUtf8("音乐文件 ") + FromLocalPath(path)
            + QString::fromUtf8(" 未能完整读取，缺少的声音已略去");
        if (!own.empty())
            text += QString::fromUtf8("（") + Q(own) + QString::fromUtf8("）");
        return text;
    }
    for (const std::string& path : photoPaths)
        if (warning.rfind(path + ": ", 0) == 0)
            return QString::fromUtf8("相片 ") + FromLocalPath(path)
                + QString::fromUtf8(" 不完整，缺少的部分以灰色显示");
    // A warning that names none of the files is shown unchanged.
    return Q(warning);
}

} // namespace app
