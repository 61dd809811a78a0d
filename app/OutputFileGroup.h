#pragma once

// gbOutputFile, the group "输出文件": the output file name, which the user changes only
// through the save dialog of the button beside it.

#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include <string>

namespace app {

class Dialogs;

class OutputFileGroup : public QGroupBox {
    Q_OBJECT

public:
    OutputFileGroup(Dialogs& dialogs, QWidget* parent);

    const std::string& OutputPath() const { return outputPath_; }

    // The chooser: a name picked in the dialog becomes the output path with the extension
    // ".mpg"; a cancelled dialog keeps the path.
    void SpeedButton18Click();

    // The save dialog "输出视频文件" opened in the folder of initial; the chosen name, or
    // fallback when the user cancels or picks a file that may not be written.
    std::string AskOutputFileName(const std::string& initial, const std::string& fallback);

private:
    void showPath();

    Dialogs& dialogs_;
    std::string outputPath_;
    QLineEdit* edtOutputFile;
    QToolButton* SpeedButton18;
};

} // namespace app
