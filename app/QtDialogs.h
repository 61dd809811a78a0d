#pragma once

#include "Dialogs.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

namespace app {

// Where a file dialog opens and what its name field starts with. A file name with a folder
// (the name last saved under) opens in that folder with the bare name filled in; otherwise
// the dialog opens in the request's folder, the last folder used or the home folder. A
// folder that is gone gives way to its nearest parent that exists, and the name stays.
struct FileDialogStart {
    QString folder;
    QString fileName;
};
FileDialogStart StartOfFileDialog(const FileDialogRequest& request, const QString& lastFolder);

// The least width of the program's message boxes: their title shows whole in the title bar
// beside the window manager's buttons, however short the message.
constexpr int kMinimumMessageWidth = 260;
int MessageBoxMinimumWidth(const QString& title, const QFont& font);

// The dialogs of the running program: Qt's file dialogs, message boxes with Chinese button
// captions, and the desktop's default handlers.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner);

    QStringList openFiles(const FileDialogRequest& request) override;
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    Answer askYesNoCancel(const QString& text) override;
    void warn(const QString& text) override;
    void inform(const QString& text) override;
    bool informWithChoice(const QString& text, const QString& choice) override;
    void showError(const QString& text) override;
    bool openUrl(const QUrl& url) override;

private:
    void remember(const QString& chosenFile);

    QPointer<QWidget> owner_;
    QString lastFolder_; // the folder of the last file chosen in any dialog of this run
};

} // namespace app
