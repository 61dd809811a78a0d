/*
 * Shows the output path in a read-only box and changes it only through the folder button.
 * SpeedButton18Click asks for a name with AskOutputFileName, passes the result to
 * OutputSettings::ChooseOutputFile and shows the path again. AskOutputFileName returns fallback
 * when the dialog is cancelled or the choice is refused, so with the current path as fallback a
 * refused choice leaves the setting unchanged.
 */
#include "OutputFileGroup.h"

#include "Dialogs.h"
#include "ErrorReport.h"
#include "Text.h"

#include <QFileInfo>
#include <QStyle>

namespace app {

OutputFileGroup::OutputFileGroup(Dialogs& dialogs, document::OutputSettings& settings,
                                 QWidget* parent)
    : QGroupBox(QString::fromUtf8("输出文件"), parent)
    , dialogs_(dialogs)
    , settings_(settings)
    , edtOutputFile(new QLineEdit(this))
    , SpeedButton18(new QToolButton(this))
{
    setObjectName(QStringLiteral("gbOutputFile"));
    edtOutputFile->setObjectName(QStringLiteral("edtOutputFile"));
    // Read-only, so typing cannot change the path; only the dialog can.
    edtOutputFile->setReadOnly(true);
    edtOutputFile->setGeometry(8, 24, 128, 22);

    SpeedButton18->setObjectName(QStringLiteral("SpeedButton18"));
    SpeedButton18->setToolTip(QString::fromUtf8("更改输出文件名"));
    SpeedButton18->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    SpeedButton18->setAutoRaise(true);
    SpeedButton18->setGeometry(139, 24, 22, 22);
    connect(SpeedButton18, &QToolButton::clicked, this, Guarded([this] { SpeedButton18Click(); }));
    showPath();
}

void OutputFileGroup::showPath()
{
    const QString path = FromLocalPath(settings_.OutputPath);
    edtOutputFile->setText(path);
    edtOutputFile->setToolTip(path);
    // The file name at the end matters most: show the end of a long path.
    edtOutputFile->setCursorPosition(int(path.size()));
}

void OutputFileGroup::SpeedButton18Click()
{
    // The current path serves as both start and fallback, so a cancel gives the same path back.
    settings_.ChooseOutputFile(AskOutputFileName(settings_.OutputPath, settings_.OutputPath));
    showPath();
}

std::string OutputFileGroup::AskOutputFileName(const std::string& initial,
                                               const std::string& fallback)
{
    const QString chosen = dialogs_.saveFile(
        {QString::fromUtf8("输出视频文件"),
         {convert::IsMp4(settings_.Format) ? QString::fromUtf8("MP4 文件(*.mp4)")
                                           : QString::fromUtf8("MPEG 文件(*.mpg)")},
         FromLocalPath(document::OutputDialogFolder(initial)),
         FromLocalPath(document::OutputDialogFileName(initial))});
    // An empty result means the dialog was cancelled.
    if (chosen.isEmpty())
        return fallback;
    // A missing folder is checked before writability, because a file in a missing folder cannot
    // exist yet.
    const std::string missing = document::MissingFolderOf(LocalPath(chosen));
    if (!missing.empty()) {
        dialogs_.warn(QString::fromUtf8("文件夹不存在：") + FromLocalPath(missing));
        return fallback;
    }
    const QFileInfo file(chosen);
    // A file that does not exist yet is accepted; an existing one must be writable.
    if (file.exists() && !file.isWritable()) {
        dialogs_.warn(chosen + QString::fromUtf8("\n文件是只读的，请另选一个文件名。"));
        return fallback;
    }
    return LocalPath(chosen);
}

} // namespace app
