#pragma once

// gbOutputFile, the group "输出文件": a view of the output settings' file name, which the
// user changes only through the save dialog of the button beside it.

#include "document/OutputSettings.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include <string>

namespace app {

class Dialogs;

class OutputFileGroup : public QGroupBox {
    Q_OBJECT

public:
    // settings: the settings whose output path is shown and chosen; they outlive the group.
    OutputFileGroup(Dialogs& dialogs, document::OutputSettings& settings, QWidget* parent);

    // The chooser: a name picked in the dialog becomes the output path with the extension
    // ".mpg" (".mp4" for an MP4 format); a cancelled dialog keeps the path.
    void SpeedButton18Click();

    // The save dialog "输出视频文件" opened in the folder of initial (its nearest existing
    // parent when it is gone) with initial's file name filled in; the chosen name, or
    // fallback when the user cancels or picks a file that may not be written or a folder
    // that does not exist (the user is told which).
    std::string AskOutputFileName(const std::string& initial, const std::string& fallback);

    // Shows the output path as it is now (after an open has restored it).
    void showPath();

private:
    Dialogs& dialogs_;
    document::OutputSettings& settings_;
    QLineEdit* edtOutputFile;
    QToolButton* SpeedButton18;
};

} // namespace app
