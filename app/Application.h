#pragma once

#include <QApplication>
#include <QFont>

namespace app {

// The program's application object: title "Veltrano", the CJK font of the interface, Qt's
// own texts in Chinese, and the last line of the general error report: an exception that
// escapes any event handler is shown instead of ending the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The interface font: WenQuanYi Micro Hei at 12 pixels.
QFont InterfaceFont();

// Applies the style, font and palette that the windows are laid out for.
void ApplyInterfaceLook(QApplication& application);

} // namespace app
