#pragma once

// The program's general error report. A command that fails ends where it failed; the
// exception that escapes it is caught here and its text is shown in a message box, after
// which the window is usable again. Commands are wrapped with Guarded where they are
// connected; Application::notify catches whatever escapes an event handler all the same.

#include <exception>
#include <functional>

#include <QString>

namespace app {

class Dialogs;

// Where reports go: the main window's dialogs. Without any, a plain message box is shown.
void SetErrorReportDialogs(Dialogs* dialogs);

// The text of an exception: for files that cannot be used (base::FileError, the input check's
// convert::InputProblems) Chinese sentences naming each file and what is wrong with it (see
// FileErrorText.h); what() of another std::exception (UTF-8); a fixed text otherwise.
QString ErrorText(const std::exception_ptr& error);

// Shows the error box. A report that arrives while another one is shown goes to the standard
// error stream instead, so a failing paint cannot stack boxes.
void ReportError(const QString& text);

// Runs one command and reports the exception that escapes it.
void RunGuarded(const std::function<void()>& command);

// A slot that runs the command guarded.
template <class Command>
auto Guarded(Command command)
{
    return [command = std::move(command)]() { RunGuarded(command); };
}

} // namespace app
