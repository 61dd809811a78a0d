#pragma once

// The commands of the menu "工程(&P)": a new project empties both lists, open fills them from
// a project file, save writes them into one.

#include <QString>

namespace app {

class Dialogs;
class MusicPage;
class PhotoPage;

class ProjectCommands {
public:
    ProjectCommands(Dialogs& dialogs, PhotoPage& photos, MusicPage& music);

    void NewProject();
    void Open();
    // Returns whether a file was written (false when the dialog was cancelled).
    bool Save();

    // The name last chosen in the save dialog during this run, offered by the next save.
    const QString& LastSaveName() const { return lastSaveName_; }

private:
    Dialogs& dialogs_;
    PhotoPage& photos_;
    MusicPage& music_;
    QString lastSaveName_;
};

} // namespace app
