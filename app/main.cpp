// veltrano: the desktop program. Start-up creates the application (title "Veltrano"), the main
// window and the hidden About box, and runs the message loop until the main window closes.

#include "AboutBox.h"
#include "Application.h"
#include "MainWindow.h"

int main(int argc, char** argv)
{
    app::Application application(argc, argv);
    app::TMainForm mainForm;
    app::TAboutForm aboutForm(mainForm.dialogs(), &mainForm);
    mainForm.setAboutForm(&aboutForm);
    mainForm.show();
    return application.exec();
}
