// veltrano: the desktop program. "veltrano [PROJECT.vlt]" (see CommandLine.h); "--help" and
// "--version" print their text and end before any window exists. Start-up creates the application
// (title "Veltrano"), the main window and the hidden About box, and runs the message loop until the
// main window closes, or until a signal asks the program to end: then the window closes without the
// save question (a running conversion is stopped as by Stop) and the exit status is 128 + the
// signal's number (143 for SIGTERM).

#include "AboutBox.h"
#include "Application.h"
#include "CommandLine.h"
#include "MainWindow.h"
#include "SignalWatcher.h"

#include <csignal>
#include <cstdio>

#include "base/MemoryArenas.h"
#include "ffmpeg/QuietLog.h"

namespace {

QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    base::ShareMemoryArenas();
    const app::CommandLine commandLine = app::ParseCommandLine(Arguments(argc, argv));
    if (commandLine.action != app::CommandLine::Action::Run) {
        const bool print = commandLine.action == app::CommandLine::Action::Print;
        std::fputs(commandLine.text.toLocal8Bit().constData(), print ? stdout : stderr);
        return print ? 0 : 2;
    }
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
    if (!commandLine.projectPath.isEmpty())
        mainForm.OpenProjectFile(commandLine.projectPath);
    return application.exec();
}
