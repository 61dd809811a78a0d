/*
 * Runs one conversion at a time on the window's thread and acts as its observer. The plan, each
 * encoded frame, event pumps and warnings arrive as callbacks and go to the bar, the preview and a
 * warning list. Run locks the host and runs the conversion to its end. If a disc-bound file was
 * written, it keeps a disc image request. finish then unlocks the host and, unless the window is
 * closing, shows success, success with a disc-image choice, or the error.
 */
#include "ConversionController.h"

#include "ConversionBar.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "FileErrorText.h"
#include "PreviewPanel.h"
#include "Text.h"

#include "convert/OutputProfile.h"
#include "disc/ChapterList.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace app {

QString CompletionMessage(const QStringList& warnings)
{
    QString text = QString::fromUtf8("成功完成！");
    // With the warnings "a" and "b", the text is "成功完成！", a blank line, then "a" and "b" on lines
    // of their own.
    if (!warnings.isEmpty())
        text += QStringLiteral("\n\n") + warnings.join(QLatin1Char('\n'));
    return text;
}

ConversionController::ConversionController(ConversionHost& host, Dialogs& dialogs,
                                           ConversionBar& bar, PreviewPanel& preview,
                                           QObject* parent)
    : QObject(parent)
    , host_(host)
    , dialogs_(dialogs)
    , bar_(bar)
    , preview_(preview)
{
}

ConversionController::~ConversionController() = default;

void ConversionController::Run(convert::ConversionInput input)
{
    photoPaths_ = input.PhotoPaths;
    musicPaths_ = input.MusicPaths;
    warnings_.clear();
    lastOutput_.reset();
    framesEncoded_ = 0;
    // The input is copied before it is moved into the conversion, so that keepOutput can still
    // read it after the run.
    const convert::ConversionInput kept = input;
    // Cleared for each run, so that a closing flag left over from an earlier run does not silence
    // this run's message.
    closing_ = false;
    host_.LockForConversion();
    QString error;
    try {
        conversion_ = std::make_unique<convert::Conversion>(std::move(input),
                                                            convert::ConversionOptions{}, *this);
        conversion_->run();
        keepOutput(kept);
    } catch (...) {
        // The run has released everything and removed its unfinished file; the window comes
        // back as after a normal end, and the user learns what failed instead of a success.
        error = ErrorText(std::current_exception());
    }
    // The conversion is released before finish, so Running() is already false when the host is
    // unlocked and the messages show.
    conversion_.reset();
    finish(error);
}

void ConversionController::keepOutput(const convert::ConversionInput& input)
{
    // A run stopped before its first frame leaves an older file, if any, as it was.
    if (framesEncoded_ == 0 || !QFileInfo(QString::fromStdString(input.OutputPath)).isFile())
        return;
    // An MP4 file goes on no disc: no disc image is offered for it.
    if (convert::IsMp4(input.Format))
        return;
    // The encoder frame rate of this format and TV system is what PhotoChapterTimes receives to
    // time the chapters.
    const double rate = convert::SelectOutputProfile(input.Format, input.Tv).EncoderFrameRate;
    lastOutput_ = disc::DiscImageRequest{
        input.OutputPath,
        {},
        input.Format,
        input.Tv,
        disc::PhotoChapterTimes(conversion_->plan(), int(input.PhotoPaths.size()), rate)};
}

void ConversionController::finish(const QString& error)
{
    host_.UnlockAfterConversion();
    // While the window closes, no box is shown, but the captions are still reset.
    if (!closing_) {
        if (error.isEmpty() && lastOutput_) {
            // The choice is offered only when the run kept a request. Ticking it emits
            // discImageWanted after the box has closed.
            if (dialogs_.informWithChoice(CompletionMessage(warnings_),
                                          QString::fromUtf8("制作光盘映像")))
                emit discImageWanted();
        } else if (error.isEmpty()) {
            dialogs_.inform(CompletionMessage(warnings_));
        } else
            ReportError(error);
    }
    bar_.resetCaptions();
}

void ConversionController::Stop()
{
    // Stop only asks the conversion to stop. The click arrives during pumpEvents, inside
    // conversion_->run(), so Run then ends as usual.
    if (Running())
        conversion_->stop();
}

void ConversionController::planShown(const convert::ConversionPlan& plan)
{
    bar_.showPlan(plan);
}

void ConversionController::frameEncoded(const MclImage* image, int frameNumber, int totalFrames)
{
    // After frame 0 the count is 1. Any nonzero count lets keepOutput accept the written file.
    framesEncoded_ = frameNumber + 1;
    preview_.ShowConversionFrame(image);
    bar_.showFrame(frameNumber, totalFrames);
    emit frameShown(frameNumber, totalFrames);
}

void ConversionController::pumpEvents()
{
    // Handling events here, between frames, lets Stop clicks and repaints reach the window while
    // the run holds its thread.
    QCoreApplication::processEvents();
}

void ConversionController::warning(const std::string& text)
{
    // Warnings gather in order and appear together in the completion message. A failed run shows
    // only its error.
    warnings_.push_back(WarningSentence(text, photoPaths_, musicPaths_));
}

} // namespace app
