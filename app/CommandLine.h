#pragma once

// The desktop program's command line: "veltrano [PROJECT.vlt]" opens the project at start
// (how a file manager hands over a file of the program's type); "--help" and "--version"
// print their text on the standard output and end the program before any window exists.

#include <QString>
#include <QStringList>

namespace app {

struct CommandLine {
    enum class Action {
        Run, // start the window, opening projectPath when it is not empty
        Print, // print text on the standard output and end with exit status 0
        Fail, // print text on the standard error and end with exit status 2
    };
    Action action = Action::Run;
    QString text;
    QString projectPath;
};

// The program's version, from the build (CMake's project version).
QString ProgramVersion();

// Reads the arguments, the program's own name first. Needs no application object, so that
// "--help" works where no display is available.
CommandLine ParseCommandLine(const QStringList& arguments);

} // namespace app
