#include "QtDialogs.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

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

void message(QWidget* owner, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QString::fromUtf8(kTitle), text, QMessageBox::Ok, owner);
    captionButtons(box);
    box.exec();
}

} // namespace

QtDialogs::QtDialogs(QWidget* owner)
    : owner_(owner)
{
}

namespace {

// Roomier than Qt's default, so that the columns of names, sizes and dates show whole.
void sizeFileDialog(QFileDialog& dialog)
{
    dialog.resize(760, 480);
}

} // namespace

QString QtDialogs::startFolder(const FileDialogRequest& request) const
{
    if (!request.folder.isEmpty())
        return request.folder;
    return lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
}

void QtDialogs::remember(const QString& chosenFile)
{
    if (!chosenFile.isEmpty())
        lastFolder_ = QFileInfo(chosenFile).absolutePath();
}

QStringList QtDialogs::openFiles(const FileDialogRequest& request)
{
    QFileDialog dialog(owner_, request.title, startFolder(request));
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
    QFileDialog dialog(owner_, request.title, startFolder(request));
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
    QFileDialog dialog(owner_, request.title, startFolder(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    sizeFileDialog(dialog);
    dialog.setNameFilters(request.filters);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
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

void QtDialogs::showError(const QString& text)
{
    message(owner_, QMessageBox::Critical, text);
}

void QtDialogs::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace app
