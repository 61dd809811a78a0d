// veltrano: the desktop program. Start-up creates the application (title "Veltrano"), the main
// window and the hidden About box, and runs the message loop until the main window closes.

#include "AboutBox.h"
#include "Application.h"
#include "MainWindow.h"

#include "ffmpeg/QuietLog.h"

int main(int argc, char** argv)
{
    // FFmpeg's log lines name no file; failures reach the user in message boxes instead.
    av::KeepQuiet();
    app::Application application(argc, argv);
    app::TMainForm mainForm;
    app::TAboutForm aboutForm(mainForm.dialogs(), &mainForm);
    mainForm.setAboutForm(&aboutForm);
    mainForm.show();
    return application.exec();
}
