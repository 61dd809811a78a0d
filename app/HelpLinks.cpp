#include "HelpLinks.h"

#include "Dialogs.h"
#include "Text.h"

#include "base/PathText.h"
#include "document/ProjectFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

QUrl WebSiteUrl()
{
    return QUrl(QStringLiteral("https://veltrano.example"));
}

QUrl SupportMailUrl()
{
    return QUrl(QStringLiteral("mailto:support@veltrano.example"));
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString HelpFilePath(const QString& programFolder)
{
    // Beside the program first (the build tree), then where the installation puts it relative
    // to the program, so that any installation prefix works.
    const QString beside = programFolder + QStringLiteral("/Help/index.html");
    if (QFileInfo(beside).isFile())
        return beside;
    const QString installed
        = QDir::cleanPath(programFolder + QStringLiteral("/../share/veltrano/Help/index.html"));
    if (QFileInfo(installed).isFile())
        return installed;
    return beside;
}

bool OpenHelp(Dialogs& dialogs, const QString& programFolder)
{
    const QString path = HelpFilePath(programFolder);
    return QFileInfo(path).isFile() && dialogs.openUrl(QUrl::fromLocalFile(path));
}

QString VersionText(const QString& programFolder)
{
    const QString fallback = QStringLiteral("Veltrano 1.0");
    const QString path = programFolder + QStringLiteral("/init.ini");
    if (!QFileInfo(path).isFile())
        return fallback;
    try {
        // The same reader as project files: UTF-8, or GBK for a file written on Windows.
        // Section and key names are matched without regard to the case of a-z.
        const document::IniFile ini = document::ReadDecodedIni(LocalPath(path));
        for (const document::IniSection& section : ini.Sections()) {
            if (base::UpperAscii(section.name) != "SOFTWARE")
                continue;
            for (const document::IniLine& line : section.Lines()) {
                if (line.isKey() && document::SameIniKey(line.key(), "version"))
                    return Q(line.value()).trimmed();
            }
        }
    } catch (const std::exception&) {
        // An unreadable version file gives the default text.
    }
    return fallback;
}

} // namespace app
