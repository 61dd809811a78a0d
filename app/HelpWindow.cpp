/*
 * Shows the help pages in a window of the program's own when the desktop does not open them.
 * ShowHelp tries the desktop first, then reuses or creates one HelpWindow under the owner.
 * follow() keeps local links in the browser and hands other addresses to the desktop through
 * Dialogs.
 */
#include "HelpWindow.h"

#include "Dialogs.h"
#include "HelpLinks.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace app {

HelpWindow::HelpWindow(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , dialogs_(dialogs)
    , browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QString::fromUtf8("程序帮助"));
    resize(640, 520);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Every link comes to follow(): the browser itself would try web addresses as files.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
}

void HelpWindow::showPage(const QString& path)
{
    browser_->setSource(QUrl::fromLocalFile(path));
    show();
    raise();
    activateWindow();
}

void HelpWindow::follow(const QUrl& link)
{
    // Resolving against the current page turns a relative link such as "other.html" into the file
    // beside that page.
    const QUrl target = browser_->source().resolved(link);
    if (target.isLocalFile())
        browser_->setSource(target);
    else
        dialogs_.openUrl(target);
}

void ShowHelp(Dialogs& dialogs, const QString& programFolder, QWidget* owner)
{
    if (OpenHelp(dialogs, programFolder))
        return;
    const QString path = HelpFilePath(programFolder);
    if (!QFileInfo(path).isFile())
        return;
    auto* window
        = owner->findChild<HelpWindow*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HelpWindow(dialogs, owner); // owned by the owner, kept for the next time
    window->showPage(path);
}

} // namespace app
