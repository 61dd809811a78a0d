#include "ConversionController.h"

#include "ConversionBar.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "FileErrorText.h"
#include "PreviewPanel.h"
#include "Text.h"

#include <QCoreApplication>

namespace app {

QString CompletionMessage(const QStringList& warnings)
{
    QString text = QString::fromUtf8("成功完成！");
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
    closing_ = false;
    host_.LockForConversion();
    QString error;
    try {
        conversion_ = std::make_unique<convert::Conversion>(std::move(input),
                                                            convert::ConversionOptions{}, *this);
        conversion_->run();
    } catch (...) {
        // The run has released everything and removed its unfinished file; the window comes
        // back as after a normal end, and the user learns what failed instead of a success.
        error = ErrorText(std::current_exception());
    }
    conversion_.reset();
    finish(error);
}

void ConversionController::finish(const QString& error)
{
    host_.UnlockAfterConversion();
    if (!closing_) {
        if (error.isEmpty())
            dialogs_.inform(CompletionMessage(warnings_));
        else
            ReportError(error);
    }
    bar_.resetCaptions();
}

void ConversionController::Stop()
{
    if (Running())
        conversion_->stop();
}

void ConversionController::planShown(const convert::ConversionPlan& plan)
{
    bar_.showPlan(plan);
}

void ConversionController::frameEncoded(const MclImage* image, int frameNumber, int totalFrames)
{
    preview_.ShowConversionFrame(image);
    bar_.showFrame(frameNumber, totalFrames);
    emit frameShown(frameNumber, totalFrames);
}

void ConversionController::pumpEvents()
{
    QCoreApplication::processEvents();
}

void ConversionController::warning(const std::string& text)
{
    warnings_.push_back(WarningSentence(text, photoPaths_, musicPaths_));
}

} // namespace app
