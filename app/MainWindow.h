#pragma once

// TMainForm, the main window: it holds the slideshow being edited, and its two pages, the
// output groups, the preview, the conversion bar and the menu, laid out at fixed places, are
// views of it; the commands that span them (start and stop, the project and help menus), the
// lock of a running conversion and the close sequence with its save question.

#include "ConversionController.h"
#include "Dialogs.h"
#include "LevelsView.h"
#include "MainMenu.h"

#include "document/Slideshow.h"

#include <QString>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace audio {
class PlayerLibrary;
}

namespace app {

class ConversionBar;
class Dialogs;
class DiscImageCommand;
class MusicPage;
class OutputFileGroup;
class OutputFormatGroup;
class PhotoPage;
class PreviewPanel;
class ProjectCommands;
class TAboutForm;

// What the window talks to outside itself; the tests replace all of it.
struct MainFormServices {
    std::unique_ptr<Dialogs> dialogs; // default: Qt's dialogs over the window
    audio::PlayerLibrary* player = nullptr; // default: the real player layer
    LevelsView::DrawLevels drawLevels; // default: the player layer's level bars
    QString programFolder; // default: the program file's folder
};

class TMainForm : public QWidget, private ConversionHost {
    Q_OBJECT

public:
    explicit TMainForm(MainFormServices services = {});
    ~TMainForm() override;

    Dialogs& dialogs() { return *dialogs_; }
    document::Slideshow& slideshow() { return slideshow_; }
    const document::Slideshow& slideshow() const { return slideshow_; }
    void setAboutForm(TAboutForm* about) { aboutForm_ = about; }

    PhotoPage& photoPage() { return *photoPage_; }
    MusicPage& musicPage() { return *musicPage_; }
    PreviewPanel& preview() { return *Panel3; }
    ConversionController& conversion() { return *conversion_; }
    ProjectCommands& project() { return *project_; }
    DiscImageCommand& discImage() { return *discImage_; }

    void btnStartConvertClick();
    void btnStopConvertClick();
    void M_NewProjectClick();
    void M_OpenClick();
    // Opens the project file as 打开... does after its dialog; a file that cannot be opened
    // is reported in the same message and the window stays as it was.
    void OpenProjectFile(const QString& path);
    void M_SaveClick();
    void M_ExitClick() { close(); }
    // 制作光盘映像...: an image of the last run's file, or before any run of the file named
    // in the output box (its disc read from the file itself).
    void M_DiscImageClick();
    void M_HelpClick();
    void M_WebSiteClick();
    void M_SupportClick();
    void M_AboutClick();

    // The save question of the close sequence: false keeps the window open.
    bool FormCloseQuery();
    // Closes the window as the system asks (a signal): a running conversion is stopped as by
    // Stop and ends without a message, and no save question is asked.
    void CloseWithoutQuestion();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LockForConversion() override;
    void UnlockAfterConversion() override;
    void setConversionLock(bool locked);
    void buildLayout(MainFormServices& services);
    void connectCommands();
    void connectSwitches();
    // The 操作 menu's check items show the slideshow's switches (after start-up or an open).
    void showSwitches();
    // The output boxes and switches after an open, and a warning of what it could not take.
    void showOpenedProject(const std::vector<std::string>& problems);

    std::unique_ptr<Dialogs> dialogs_;
    QString programFolder_;
    TAboutForm* aboutForm_ = nullptr;
    document::Slideshow slideshow_;
    // The inner panel with every control, destroyed before the slideshow its views refer to.
    std::unique_ptr<QWidget> panel_;
    MainMenu menu_;
    QToolButton* btnHelp = nullptr;
    QTabWidget* PageControl1 = nullptr;
    PhotoPage* photoPage_ = nullptr;
    MusicPage* musicPage_ = nullptr;
    PreviewPanel* Panel3 = nullptr;
    OutputFileGroup* gbOutputFile = nullptr;
    OutputFormatGroup* gbOutputFormat = nullptr;
    ConversionBar* conversionBar_ = nullptr;
    ConversionController* conversion_ = nullptr;
    DiscImageCommand* discImage_ = nullptr;
    std::unique_ptr<ProjectCommands> project_;
    bool placed_ = false;
    bool askBeforeClosing_ = true;
};

// The warning of a start with an empty photo list.
extern const char* const kNoPhotosMessage;

} // namespace app
