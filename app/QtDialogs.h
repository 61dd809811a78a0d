#pragma once

#include "Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace app {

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
    void showError(const QString& text) override;
    void openUrl(const QUrl& url) override;

private:
    QString startFolder(const FileDialogRequest& request) const;
    void remember(const QString& chosenFile);

    QPointer<QWidget> owner_;
    QString lastFolder_; // the folder of the last file chosen in any dialog of this run
};

} // namespace app
