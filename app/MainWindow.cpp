/*
 * Lays out the main window's fixed panel of pages, output groups, preview and conversion bar over
 * one slideshow, then wires menu actions and buttons to the handlers below, each one wrapped in
 * Guarded. Project commands edit the lists through both pages' changeEntries. The
 * ConversionController calls LockForConversion and UnlockAfterConversion to disable editing during
 * a run. Conversion and disc image each check whether the other is running. Closing asks whether
 * to save unless CloseWithoutQuestion was used, and then tells any running conversion to stop.
 */
#include "MainWindow.h"

#include "AboutBox.h"
#include "ConversionBar.h"
#include "DiscImageCommand.h"
#include "ErrorReport.h"
#include "HelpLinks.h"
#include "HelpWindow.h"
#include "Icons.h"
#include "MusicPage.h"
#include "OutputFileGroup.h"
#include "OutputFormatGroup.h"
#include "PhotoPage.h"
#include "PhotoShow.h"
#include "PreviewPanel.h"
#include "ProjectCommands.h"
#include "QtDialogs.h"

#include "audio/PlayerLibrary.h"
#include "base/WholeNumber.h"
#include "disc/StreamFormat.h"
#include "external/pvmp3/PvMp3.h"

#include <QCloseEvent>
#include <QScreen>

#include <stdexcept>

namespace app {

const char* const kNoPhotosMessage
    = "No photo files,please click 'Add File' button to select photo files first.";

namespace {

// The client area: the inner panel of 693 x 503 with 5 pixels around it.
constexpr int kInset = 5;
// With the inset on both sides, the window comes to 703 x 513: 693 + 2 * 5 by 503 + 2 * 5.
constexpr QSize kPanelSize(693, 503);

} // namespace

// A fixed-size window with minimise and close and no maximise. Openbox still draws a disabled
// maximise button beside minimise, whatever the hints say (see CloseOnlyBox.h).
TMainForm::TMainForm(MainFormServices services)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , dialogs_(services.dialogs ? std::move(services.dialogs) : std::make_unique<QtDialogs>(this))
    , programFolder_(services.programFolder.isEmpty() ? ProgramFolder() : services.programFolder)
    , slideshow_{{}, {}, document::OutputSettings::Defaults()}
    , panel_(std::make_unique<QWidget>(this))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Veltrano"));
    setFixedSize(kPanelSize.width() + 2 * kInset, kPanelSize.height() + 2 * kInset);
    // Error reports use the window's dialogs from now on, and the destructor clears this again, so
    // no report reaches the dialogs after the window has gone.
    SetErrorReportDialogs(dialogs_.get());

    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(QRect(QPoint(kInset, kInset), kPanelSize));
    // Must come before the project and conversion objects: ConversionController dereferences
    // conversionBar_ and Panel3, which stay null until the layout is built.
    buildLayout(services);
    project_ = std::make_unique<ProjectCommands>(
        *dialogs_, slideshow_, [this](const std::function<void()>& command) {
            // The command runs inside the music page's changeEntries, which in turn runs inside
            // the photo page's, so both pages see an open or a new project that replaces both
            // lists.
            photoPage_->changeEntries([&] { musicPage_->changeEntries(command); });
        });
    conversion_ = new ConversionController(*this, *dialogs_, *conversionBar_, *Panel3, this);
    discImage_ = new DiscImageCommand(*dialogs_, this);
    // Connections need every control and command object, so they are made last.
    connectCommands();
}

TMainForm::~TMainForm()
{
    SetErrorReportDialogs(nullptr);
}

void TMainForm::buildLayout(MainFormServices& services)
{
    QWidget* panel = panel_.get();
    menu_ = BuildMainMenu(panel);
    menu_.bar->setGeometry(1, 1, 691, 21);
    addAction(menu_.M_Help); // F1 anywhere in the window

    btnHelp = new QToolButton(panel);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setIcon(HelpIcon());
    btnHelp->setIconSize(QSize(16, 16));
    btnHelp->setAutoRaise(true);
    btnHelp->setToolTip(QString::fromUtf8("程序帮助"));
    btnHelp->setGeometry(540, 23, 20, 20);

    PageControl1 = new QTabWidget(panel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 27, 497, 417);
    photoPage_ = new PhotoPage(*dialogs_, slideshow_.Photos, slideshow_.Output, PageControl1);
    // Tests pass their own player; otherwise the real player layer is used.
    audio::PlayerLibrary& player = services.player ? *services.player : audio::PvMp3Library();
    LevelsView::DrawLevels drawLevels = services.drawLevels
        ? std::move(services.drawLevels)
        : [](uint32_t* pixels, int stride) { pvDrawVisual(pixels, stride); };
    musicPage_
        = new MusicPage(*dialogs_, slideshow_.Music, player, std::move(drawLevels), PageControl1);
    PageControl1->addTab(photoPage_, QString::fromUtf8("相片"));
    PageControl1->addTab(musicPage_, QString::fromUtf8("背景音乐"));

    Panel3 = new PreviewPanel(panel);
    Panel3->setGeometry(514, 46, 169, 165);
    gbOutputFile = new OutputFileGroup(*dialogs_, slideshow_.Output, panel);
    gbOutputFile->setGeometry(514, 218, 169, 57);
    gbOutputFormat = new OutputFormatGroup(slideshow_.Output, panel);
    gbOutputFormat->setGeometry(514, 283, 169, 161);
    // The file box shows the path again whenever the format group reports that it has changed it.
    connect(gbOutputFormat, &OutputFormatGroup::outputPathChanged, gbOutputFile,
            &OutputFileGroup::showPath);
    conversionBar_ = new ConversionBar(panel);
    conversionBar_->setGeometry(8, 448, 675, 49);
}

void TMainForm::connectCommands()
{
    // Each menu handler runs through Guarded, which btnStartConvertClick relies on for the
    // exception it throws.
    const auto bind = [this](QAction* action, void (TMainForm::*handler)()) {
        connect(action, &QAction::triggered, this,
                Guarded([this, handler] { (this->*handler)(); }));
    };
    bind(menu_.M_NewProject, &TMainForm::M_NewProjectClick);
    bind(menu_.M_Open, &TMainForm::M_OpenClick);
    bind(menu_.M_Save, &TMainForm::M_SaveClick);
    bind(menu_.M_Exit, &TMainForm::M_ExitClick);
    bind(menu_.M_StartConvert, &TMainForm::btnStartConvertClick);
    bind(menu_.M_Stop, &TMainForm::btnStopConvertClick);
    bind(menu_.M_DiscImage, &TMainForm::M_DiscImageClick);
    bind(menu_.M_Help, &TMainForm::M_HelpClick);
    bind(menu_.M_WebSite, &TMainForm::M_WebSiteClick);
    bind(menu_.M_Support, &TMainForm::M_SupportClick);
    bind(menu_.M_About, &TMainForm::M_AboutClick);
    connect(btnHelp, &QToolButton::clicked, this, Guarded([this] { M_HelpClick(); }));
    connect(conversionBar_, &ConversionBar::startClicked, this,
            Guarded([this] { btnStartConvertClick(); }));
    connect(conversionBar_, &ConversionBar::stopClicked, this,
            Guarded([this] { btnStopConvertClick(); }));

    connectSwitches();
    connect(conversion_, &ConversionController::discImageWanted, this,
            Guarded([this] { M_DiscImageClick(); }));
    // One image at a time, and none while a conversion may be writing its file.
    connect(discImage_, &DiscImageCommand::runningChanged, this, [this](bool running) {
        menu_.M_DiscImage->setEnabled(!running && !conversion_->Running());
    });

    connect(photoPage_, &PhotoPage::previewRequested, this,
            Guarded([this] { Panel3->PreviewSelectedPhoto(slideshow_.Photos); }));
    connect(Panel3, &PreviewPanel::dimensionsWritten, photoPage_, &PhotoPage::entryChanged);
}

void TMainForm::connectSwitches()
{
    // Showing the switches before connecting means the initial setChecked calls do not write back
    // into the settings.
    showSwitches();
    document::OutputSettings& output = slideshow_.Output;
    connect(menu_.M_FitDisplay, &QAction::toggled, this, [&output](bool on) {
        // Checked selects Display; unchecked selects Pixels.
        output.Fit = on ? convert::FitMode::Display : convert::FitMode::Pixels;
    });
    connect(menu_.M_ExifRotation, &QAction::toggled, this,
            [&output](bool on) { output.ExifRotation = on; });
    connect(menu_.M_FadeOut, &QAction::toggled, this, [&output](bool on) { output.FadeOut = on; });
}

void TMainForm::showSwitches()
{
    const document::OutputSettings& output = slideshow_.Output;
    menu_.M_FitDisplay->setChecked(output.Fit == convert::FitMode::Display);
    menu_.M_ExifRotation->setChecked(output.ExifRotation);
    menu_.M_FadeOut->setChecked(output.FadeOut);
}

void TMainForm::showEvent(QShowEvent* event)
{
    // The window is centred only on its first show, so a window the user has moved keeps its place
    // when it is hidden and shown again.
    if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            // frameGeometry includes the title bar, and the available geometry leaves out panels
            // and taskbars, so the whole frame is centred in the usable area.
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

void TMainForm::btnStartConvertClick()
{
    if (slideshow_.Photos.Count() == 0) {
        dialogs_->warn(QString::fromUtf8(kNoPhotosMessage));
        return;
    }
    // The image's tools are reading the file that a run would replace.
    if (discImage_->Running()) {
        dialogs_->warn(QString::fromUtf8("正在制作光盘映像，请稍候再转换。"));
        return;
    }
    // A rotation that is not a number (a hand-edited project) would end the run when it
    // reaches that photo, with an error that does not say which photo it is.
    for (const document::PhotoEntry& photo : slideshow_.Photos.Entries()) {
        // An empty rotation text passes; only a text that is present but not a whole number stops
        // the start. For example, "90" passes, while "9o" throws with the photo's path in front.
        if (!photo.RotationText.empty() && !base::WholeNumberOf(photo.RotationText))
            throw std::runtime_error(photo.Path + ": '" + photo.RotationText
                                     + "' 并非有效的整数值");
    }
    convert::ConversionInput input = document::ConversionInputOf(slideshow_);
    // The project path is not part of the slideshow, so it is added to the input by hand.
    input.ProjectPath = project_->ProjectPath();
    conversion_->Run(std::move(input));
}

void TMainForm::M_DiscImageClick()
{
    // A finished run's output is used first; the output box is only a fallback.
    const std::optional<disc::DiscImageRequest>& last = conversion_->LastOutput();
    if (last) {
        discImage_->Start(*last);
        return;
    }
    const std::string& output = slideshow_.Output.OutputPath;
    if (output.empty()) {
        dialogs_->warn(QString::fromUtf8("请先转换，或在“输出文件”中选择已转换的 MPEG 文件。"));
        return;
    }
    const disc::StreamFormat stream = disc::ReadStreamFormat(output);
    // Built from the file, the request carries only the path and the format and TV system read
    // from the stream; its other fields stay empty.
    discImage_->Start({output, {}, stream.Format, stream.Tv, {}});
}

void TMainForm::btnStopConvertClick()
{
    conversion_->Stop();
}

void TMainForm::setConversionLock(bool locked)
{
    for (QWidget* control :
         {static_cast<QWidget*>(PageControl1), static_cast<QWidget*>(gbOutputFile),
          static_cast<QWidget*>(gbOutputFormat)})
        control->setEnabled(!locked);
    conversionBar_->setStartEnabled(!locked);
    // Opening or starting a project would change the lists under the running conversion, and
    // the switches would no longer show what it does; saving only reads them and stays
    // available.
    for (QAction* action : {menu_.M_StartConvert, menu_.M_NewProject, menu_.M_Open,
                            menu_.M_FitDisplay, menu_.M_ExifRotation, menu_.M_FadeOut})
        action->setEnabled(!locked);
    // This is the same condition as the runningChanged handler, so whichever of the two changes
    // last, the item is enabled only when neither a conversion nor an image is running.
    menu_.M_DiscImage->setEnabled(!locked && !discImage_->Running());
    Panel3->ShowConversionPreview(locked);
}

void TMainForm::LockForConversion()
{
    setConversionLock(true);
}

void TMainForm::UnlockAfterConversion()
{
    setConversionLock(false);
    Panel3->ClearPictures();
    // The controls are unlocked first, then the preview pictures are cleared and the bar is reset
    // to 0.
    conversionBar_->SetPosition(0);
}

void TMainForm::M_NewProjectClick()
{
    project_->NewProject();
}

void TMainForm::M_OpenClick()
{
    // Open returns the output-setting problems it found, which are shown after the views are
    // refreshed.
    showOpenedProject(project_->Open());
}

void TMainForm::OpenProjectFile(const QString& path)
{
    // M_OpenClick is reached through a Guarded slot, but this is called directly, so it wraps its
    // own work in RunGuarded.
    RunGuarded([&] { showOpenedProject(project_->OpenFile(path)); });
}

void TMainForm::showOpenedProject(const std::vector<std::string>& problems)
{
    // The open replaced the output settings, so the boxes and the check items are drawn again from
    // them.
    gbOutputFormat->showSettings();
    gbOutputFile->showPath();
    showSwitches();
    if (!problems.empty()) {
        QString text = QString::fromUtf8("工程文件中的输出设置有误：");
        for (const std::string& line : problems)
            text += QChar('\n') + QString::fromUtf8(line);
        dialogs_->warn(text);
    }
}

void TMainForm::M_SaveClick()
{
    project_->Save();
}

void TMainForm::M_HelpClick()
{
    ShowHelp(*dialogs_, programFolder_, this);
}

void TMainForm::M_WebSiteClick()
{
    dialogs_->openUrl(WebSiteUrl());
}

void TMainForm::M_SupportClick()
{
    dialogs_->openUrl(SupportMailUrl());
}

void TMainForm::M_AboutClick()
{
    // Nothing happens until an about form has been set with setAboutForm.
    if (aboutForm_)
        aboutForm_->exec();
}

bool TMainForm::FormCloseQuery()
{
    // No question is asked when the photo list is empty, whatever the music list holds.
    if (slideshow_.Photos.Count() == 0)
        return true;
    switch (dialogs_->askYesNoCancel(QString::fromUtf8("保存更改至工程吗？"))) {
    case Answer::Cancel:
        return false;
    case Answer::Yes:
        // The window closes also when the save dialog is cancelled; a save that fails keeps
        // it open (the error is reported) so that the lists are not lost.
        project_->Save();
        return true;
    case Answer::No:
        return true;
    }
    // Any answer not handled above lets the window close.
    return true;
}

void TMainForm::CloseWithoutQuestion()
{
    // With the flag cleared, closeEvent skips FormCloseQuery.
    askBeforeClosing_ = false;
    close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // When the question is asked, canClose starts false, so an exception from FormCloseQuery,
    // reported by RunGuarded, keeps the window open.
    bool canClose = !askBeforeClosing_;
    if (askBeforeClosing_)
        RunGuarded([&] { canClose = FormCloseQuery(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    // A running conversion is told to stop; it ends without a message once the window has
    // gone.
    conversion_->SetClosing();
    btnStopConvertClick();
    event->accept();
}

} // namespace app
