#pragma once

// The commands of the menu "工程(&P)" on the slideshow: a new project empties the two lists,
// open fills them and the output settings from a project file, save writes them into one.

#include "document/Slideshow.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace app {

class Dialogs;

class ProjectCommands {
public:
    // Runs a command that replaces the entries of both lists, keeping their views in step.
    using EditLists = std::function<void(const std::function<void()>& command)>;

    ProjectCommands(Dialogs& dialogs, document::Slideshow& show, EditLists editLists);

    void NewProject();
    // Fills the lists, and the output settings the file holds, from the chosen file; what
    // it says of values it could not take (empty when it took all, or nothing was opened).
    std::vector<std::string> Open();
    // The same for a file named without the dialog (the program's command line); an empty
    // name opens nothing.
    std::vector<std::string> OpenFile(const QString& path);
    // Returns whether a file was written (false when the dialog was cancelled).
    bool Save();

    // The name last chosen in the save dialog during this run, offered by the next save.
    const QString& LastSaveName() const { return lastSaveName_; }
    // The project file the lists were last opened from or saved to; empty after a new
    // project. A conversion does not write its output over it.
    const std::string& ProjectPath() const { return projectPath_; }

private:
    Dialogs& dialogs_;
    document::Slideshow& show_;
    EditLists editLists_;
    QString lastSaveName_;
    std::string projectPath_;
};

} // namespace app
