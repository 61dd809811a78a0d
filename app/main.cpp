// veltrano: the desktop program. Start-up creates the application (title "Veltrano"), the main
// window and the hidden About box, and runs the message loop until the main window closes,
// or until a signal asks the program to end: then the window closes without the save
// question (a running conversion is stopped as by Stop) and the exit status is 128 + the
// signal's number (143 for SIGTERM).

#include "AboutBox.h"
#include "Application.h"
#include "MainWindow.h"
#include "SignalWatcher.h"

#include <csignal>

#include "ffmpeg/QuietLog.h"

int main(int argc, char** argv)
{
    // FFmpeg's log lines name no file; failures reach the user in message boxes instead.
    av::KeepQuiet();
    // A pipe chosen as the output whose reader goes away fails the run with a message (the
    // write reports EPIPE) instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    app::Application application(argc, argv);
    // Watching before the window exists: the player layer it starts must not take the
    // signals for itself.
    app::SignalWatcher signalWatcher;
    app::TMainForm mainForm;
    QObject::connect(&signalWatcher, &app::SignalWatcher::received, &mainForm, [&](int signal) {
        mainForm.CloseWithoutQuestion();
        QCoreApplication::exit(base::StopSignals::ExitStatus(signal));
    });
    app::TAboutForm aboutForm(mainForm.dialogs(), &mainForm);
    mainForm.setAboutForm(&aboutForm);
    mainForm.show();
    return application.exec();
}
