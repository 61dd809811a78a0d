#pragma once

// Runs a conversion from the window: locks the window, runs the job on the window's thread
// (letting the window handle its events between frames, so Stop and the preview box work),
// moves the progress display with every encoded frame, unlocks the window and tells the
// user how the run ended.

#include "convert/Conversion.h"
#include "disc/DiscImage.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ConversionBar;
class Dialogs;
class PreviewPanel;

// What the window does when a run starts and ends.
class ConversionHost {
public:
    virtual ~ConversionHost() = default;
    virtual void LockForConversion() = 0;
    virtual void UnlockAfterConversion() = 0;
};

class ConversionController : public QObject, public convert::ConversionObserver {
    Q_OBJECT

public:
    ConversionController(ConversionHost& host, Dialogs& dialogs, ConversionBar& bar,
                         PreviewPanel& preview, QObject* parent);
    ~ConversionController() override;

    // Runs the conversion of the input and returns when it has ended. The photo list was
    // found not empty by the caller.
    void Run(convert::ConversionInput input);
    // Asks a running conversion to stop; nothing happens when none runs.
    void Stop();
    bool Running() const { return conversion_ && conversion_->running(); }
    // The window is closing: the running conversion ends without a message.
    void SetClosing() { closing_ = Running(); }

    // The file the last run wrote, as a disc image's source: its disc and a chapter at every
    // photo. Nothing when the last run failed or wrote no file (a stream, or stopped before
    // its first frame).
    const std::optional<disc::DiscImageRequest>& LastOutput() const { return lastOutput_; }

    // The photo paths of the last run, in list order.
    const std::vector<std::string>& PhotoPaths() const { return photoPaths_; }

    void planShown(const convert::ConversionPlan& plan) override;
    void frameEncoded(const MclImage* image, int frameNumber, int totalFrames) override;
    void pumpEvents() override;
    void warning(const std::string& text) override;

signals:
    // A frame has been encoded and shown (numbered from 0).
    void frameShown(int frameNumber, int totalFrames);
    // The user ticked 制作光盘映像 in the message of a run that wrote its file.
    void discImageWanted();

private:
    void finish(const QString& error);
    void keepOutput(const convert::ConversionInput& input);

    ConversionHost& host_;
    Dialogs& dialogs_;
    ConversionBar& bar_;
    PreviewPanel& preview_;
    std::unique_ptr<convert::Conversion> conversion_;
    std::vector<std::string> photoPaths_;
    std::vector<std::string> musicPaths_; // for naming music files in warnings
    QStringList warnings_;
    std::optional<disc::DiscImageRequest> lastOutput_;
    int framesEncoded_ = 0; // in the current or last run
    bool closing_ = false;
};

// The message after a run that did not fail: "成功完成！", and the warnings of the run.
QString CompletionMessage(const QStringList& warnings);

} // namespace app
