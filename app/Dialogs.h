#pragma once

// Everything the window asks of the user or of the desktop through a modal box or another
// program: file dialogs, message boxes and opening an address. The window reaches them only
// through this interface, so that the tests answer them without a modal box.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace app {

enum class Answer { Yes, No, Cancel };

struct FileDialogRequest {
    QString title;
    QStringList filters; // "description (*.a *.b)", the first one preselected
    QString folder; // the folder it opens in; empty: the last one used
    QString fileName; // the file-name field's start text
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Open-file dialog for one or more existing files; empty when cancelled.
    virtual QStringList openFiles(const FileDialogRequest& request) = 0;
    // Open-file dialog for one existing file; empty when cancelled.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    // Save-file dialog that asks before replacing a file; empty when cancelled.
    virtual QString saveFile(const FileDialogRequest& request) = 0;

    // A confirmation with the buttons Yes, No and Cancel.
    virtual Answer askYesNoCancel(const QString& text) = 0;
    // A warning with an OK button, captioned with the program's title.
    virtual void warn(const QString& text) = 0;
    // A plain message with an OK button.
    virtual void inform(const QString& text) = 0;
    // A plain message with an OK button and, below it, a check box with the text choice,
    // not ticked; whether it was ticked when the box was closed.
    virtual bool informWithChoice(const QString& text, const QString& choice) = 0;
    // The general error report: the error's own text.
    virtual void showError(const QString& text) = 0;

    // Opens a file or an address with the desktop's default handler; false when no handler
    // took it (none is installed, or it failed to start).
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace app
