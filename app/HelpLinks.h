#pragma once

// The help file, the version file and the two addresses of the makers.

#include <QString>
#include <QUrl>

namespace app {

class Dialogs;

// The makers' web site and the support mail address.
QUrl WebSiteUrl();
QUrl SupportMailUrl();

// The folder of the running program file.
QString ProgramFolder();

// The user guide: "Help/index.html" in the program's folder when it is there (the build tree),
// else "../share/veltrano/Help/index.html" from the program's folder when that is there (an
// installed program); the first path when neither exists.
QString HelpFilePath(const QString& programFolder);

// Opens the help file with the desktop's default handler; nothing happens when it is missing.
// Whether a handler took it (false as well when the file is missing).
bool OpenHelp(Dialogs& dialogs, const QString& programFolder);

// The version text of the About box: key "version" of section "software" in "init.ini" in
// the program's folder, read anew at every call; "Veltrano 1.0" when the file or the key is
// missing or the file cannot be read.
QString VersionText(const QString& programFolder);

} // namespace app
