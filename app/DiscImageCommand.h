#pragma once

// 制作光盘映像: asks for the name of a disc image of an MPEG file and makes it on a thread of
// its own, so that the window keeps answering while the authoring tools run; the end is
// told in a message, a failure in the error report naming the file.

#include "disc/DiscImage.h"

#include <QObject>
#include <QString>

#include <exception>
#include <memory>

class QThread;

namespace app {

class Dialogs;

class DiscImageCommand : public QObject {
    Q_OBJECT

public:
    DiscImageCommand(Dialogs& dialogs, QObject* parent);
    // Waits for an image being made: its tools write beside files the user chose.
    ~DiscImageCommand() override;

    // Asks for the image's name (the MPEG file's name with ".iso" or ".cue" to start with)
    // and starts making it; returns at once. The request's ImagePath is ignored. Nothing
    // happens when the dialog is cancelled.
    void Start(disc::DiscImageRequest request);
    bool Running() const { return thread_ != nullptr; }

signals:
    void runningChanged(bool running);
    // The image is made (error empty) or has failed, after the message has been shown.
    void finished(const QString& error);

private:
    void done();

    Dialogs& dialogs_;
    QThread* thread_ = nullptr;
    disc::DiscImageRequest request_;
    std::exception_ptr error_;
};

// The image's name as the dialog gave it, with the disc's extension added when it has
// another one or none.
QString ImageNameFor(const QString& chosen, convert::DiscFormat format);

} // namespace app
