/*
 * Makes disc images on a worker thread. Start asks for the name, fixes its extension, keeps the
 * request and starts a QThread whose body catches any exception into error_. done runs on the
 * window's thread once the thread finishes. It drops the thread so that Running turns false, then
 * reports the result and emits finished.
 */
#include "DiscImageCommand.h"

#include "Dialogs.h"
#include "ErrorReport.h"

#include "base/PathText.h"
#include "disc/ImageTarget.h"

#include <QThread>

namespace app {

QString ImageNameFor(const QString& chosen, convert::DiscFormat format)
{
    // A name that already fits the format is kept; otherwise the disc's extension is appended
    // after any other one.
    if (disc::ImageNameFits(chosen.toStdString(), format))
        return chosen;
    return chosen + QString::fromLatin1(disc::ImageExtension(format));
}

DiscImageCommand::DiscImageCommand(Dialogs& dialogs, QObject* parent)
    : QObject(parent)
    , dialogs_(dialogs)
{
}

DiscImageCommand::~DiscImageCommand()
{
    // Blocks until the worker returns, because its body uses this object's request_ and error_.
    if (thread_)
        thread_->wait();
}

void DiscImageCommand::Start(disc::DiscImageRequest request)
{
    // A second start while an image is being made is ignored before any dialog opens.
    if (Running())
        return;
    const bool dvd = request.Format == convert::DiscFormat::DVD;
    FileDialogRequest ask;
    ask.title = QString::fromUtf8("制作光盘映像");
    ask.filters = {QString::fromUtf8(dvd ? "DVD 光盘映像 (*.iso)" : "VCD/SVCD 光盘映像 (*.cue)")};
    ask.fileName = QString::fromStdString(
        base::ChangeFileExt(request.MpegPath, disc::ImageExtension(request.Format)));
    const QString chosen = dialogs_.saveFile(ask);
    if (chosen.isEmpty())
        return;
    request.ImagePath = ImageNameFor(chosen, request.Format).toStdString();
    request_ = std::move(request);
    error_ = nullptr;
    thread_ = QThread::create([this] {
        try {
            disc::MakeDiscImage(request_);
        } catch (...) {
            error_ = std::current_exception();
        }
    });
    thread_->setParent(this);
    // Delivered on the window's thread once the work is over.
    connect(thread_, &QThread::finished, this, &DiscImageCommand::done);
    thread_->start();
    emit runningChanged(true);
}

void DiscImageCommand::done()
{
    // Deleted later rather than at once, since this slot is called from the thread's own finished
    // signal.
    thread_->deleteLater();
    thread_ = nullptr;
    emit runningChanged(false);
    const QString error = error_ ? ErrorText(error_) : QString();
    if (error.isEmpty())
        dialogs_.inform(QString::fromUtf8("光盘映像已制作：%1")
                            .arg(QString::fromStdString(request_.ImagePath)));
    else
        ReportError(error);
    emit finished(error);
}

} // namespace app
