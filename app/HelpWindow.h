#pragma once

// The help page in a window of the program's own, for a desktop where no program opens it
// (no web browser, or the desktop's opener missing or failing): "程序帮助", a text browser
// that follows the links between the help's own pages and hands every other address (web,
// mail) to the desktop.

#include <QDialog>

class QTextBrowser;
class QUrl;

namespace app {

class Dialogs;

class HelpWindow : public QDialog {
    Q_OBJECT

public:
    HelpWindow(Dialogs& dialogs, QWidget* parent);

    // Shows the page (a local file) and brings the window to the front.
    void showPage(const QString& path);
    QTextBrowser& browser() { return *browser_; }

private:
    void follow(const QUrl& link);

    Dialogs& dialogs_;
    QTextBrowser* browser_;
};

// The help command: the help page of the program's folder through the desktop, or, when no
// handler takes it, in the help window (created once, over the owner). Nothing happens when
// the page is missing.
void ShowHelp(Dialogs& dialogs, const QString& programFolder, QWidget* owner);

} // namespace app
