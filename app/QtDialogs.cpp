#include "QtDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTreeView>

#include <algorithm>

namespace app {
namespace {

const char* const kTitle = "Veltrano";

void captionButtons(QMessageBox& box)
{
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Yes, "是(&Y)"},
        {QMessageBox::No, "否(&N)"},
        {QMessageBox::Cancel, "取消"},
        {QMessageBox::Ok, "确定"},
    };
    for (const auto& [button, caption] : captions) {
        if (QAbstractButton* b = box.button(button))
            b->setText(QString::fromUtf8(caption));
    }
}

// Qt sizes a message box to its text alone, so that a short message ("成功完成！") gives a
// box too narrow for its own title bar. A spacer across the box's grid keeps it at least
// as wide as the title, the buttons the window manager draws beside it, and a margin.
void keepTitleVisible(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(MessageBoxMinimumWidth(box.windowTitle(), box.font()), 0,
                                  QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void message(QWidget* owner, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QString::fromUtf8(kTitle), text, QMessageBox::Ok, owner);
    captionButtons(box);
    keepTitleVisible(box);
    box.exec();
}

// The file list's dates in the program's locale (Chinese): Qt's file model writes them in
// the system's, which on a desktop set to another language gives English month names.
class LocalDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(mapToSource(index)),
                                      QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kDateColumn = 3;
};

// Roomier than Qt's default, and in the detail view with columns wide enough for a long
// name, a size, a type and a date with its time.
void sizeFileDialog(QFileDialog& dialog)
{
    dialog.resize(760, 480);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new LocalDates(&dialog));
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        const int widths[] = {270, 80, 110, 130}; // name, size, type, date
        for (int column = 0; column < 4; ++column)
            header->resizeSection(column, widths[column]);
        header->setStretchLastSection(true);
    }
}

QString nearestExistingFolder(QString folder)
{
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(QDir::cleanPath(folder)).path();
        if (parent == QDir::cleanPath(folder))
            return QDir::rootPath();
        folder = parent;
    }
    return folder.isEmpty() ? QDir::homePath() : folder;
}

} // namespace

int MessageBoxMinimumWidth(const QString& title, const QFont& font)
{
    // Three title bar buttons of about 24 pixels, the window's icon, and margins.
    constexpr int kTitleBarExtras = 140;
    return std::max(kMinimumMessageWidth,
                    QFontMetrics(font).horizontalAdvance(title) * 3 / 2 + kTitleBarExtras);
}

QtDialogs::QtDialogs(QWidget* owner)
    : owner_(owner)
{
}

FileDialogStart StartOfFileDialog(const FileDialogRequest& request, const QString& lastFolder)
{
    FileDialogStart start{request.folder, request.fileName};
    const qsizetype slash = request.fileName.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        start.folder = request.fileName.left(slash + 1);
        start.fileName = request.fileName.mid(slash + 1);
    }
    if (start.folder.isEmpty())
        start.folder = lastFolder.isEmpty() ? QDir::homePath() : lastFolder;
    start.folder = nearestExistingFolder(start.folder);
    return start;
}

void QtDialogs::remember(const QString& chosenFile)
{
    if (!chosenFile.isEmpty())
        lastFolder_ = QFileInfo(chosenFile).absolutePath();
}

QStringList QtDialogs::openFiles(const FileDialogRequest& request)
{
    QFileDialog dialog(owner_, request.title, StartOfFileDialog(request, lastFolder_).folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    sizeFileDialog(dialog);
    dialog.setNameFilters(request.filters);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        remember(files.front());
    return files;
}

QString QtDialogs::openFile(const FileDialogRequest& request)
{
    QFileDialog dialog(owner_, request.title, StartOfFileDialog(request, lastFolder_).folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    sizeFileDialog(dialog);
    dialog.setNameFilters(request.filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString file = dialog.selectedFiles().front();
    remember(file);
    return file;
}

QString QtDialogs::saveFile(const FileDialogRequest& request)
{
    const FileDialogStart start = StartOfFileDialog(request, lastFolder_);
    QFileDialog dialog(owner_, request.title, start.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    sizeFileDialog(dialog);
    dialog.setNameFilters(request.filters);
    // The bare name: a path in a folder that is gone would leave the field empty.
    if (!start.fileName.isEmpty())
        dialog.selectFile(start.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString file = dialog.selectedFiles().front();
    remember(file);
    return file;
}

Answer QtDialogs::askYesNoCancel(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8("确认"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
    box.setDefaultButton(QMessageBox::Yes);
    captionButtons(box);
    keepTitleVisible(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void QtDialogs::warn(const QString& text)
{
    message(owner_, QMessageBox::Warning, text);
}

void QtDialogs::inform(const QString& text)
{
    message(owner_, QMessageBox::NoIcon, text);
}

bool QtDialogs::informWithChoice(const QString& text, const QString& choice)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kTitle), text, QMessageBox::Ok, owner_);
    captionButtons(box);
    auto* check = new QCheckBox(choice, &box); // owned by the box
    check->setObjectName(QStringLiteral("chkChoice"));
    box.setCheckBox(check);
    keepTitleVisible(box);
    box.exec();
    return check->isChecked();
}

void QtDialogs::showError(const QString& text)
{
    message(owner_, QMessageBox::Critical, text);
}

bool QtDialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace app
