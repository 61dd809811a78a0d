// The main window as a whole: its layout and texts, the output settings, the project menu,
// the close sequence, the About box, help and links, and the general error report.

#include "AppTestSupport.h"

#include "app/ErrorReport.h"
#include "app/HelpLinks.h"
#include "app/HelpWindow.h"
#include "app/ProjectCommands.h"
#include "app/QtDialogs.h"
#include "convert/OutputProfile.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>

#include <stdexcept>

using namespace app_tests;

namespace {

// Runs `inspect` on the modal box that `open` shows, then closes it with a click on its free
// area.
void withModalBox(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect)
{
    // Set only inside the timer callback, so the final check fails when open() returned without
    // any modal box having been active while its loop ran.
    bool seen = false;
    // A zero-delay single shot fires only once an event loop runs; the modal box's own loop runs
    // inside open(), so the callback meets the box while open() is still blocked.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        // A failing QVERIFY returns from this lambda alone, so seen stays false and the outer
        // check reports the failure as well.
        QVERIFY(box);
        seen = true;
        inspect(box);
        // The click lands 20 px from the left and 10 px above the bottom edge, e.g. at (20, 190)
        // for a box 200 px high; the tests expect a click on that free area to close the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, box->height() - 10));
    });
    // Blocks in the modal loop until the callback's click closes the box.
    open();
    QVERIFY(seen);
}

// Truncate matters when a file is rewritten, as aboutBoxReadsVersionFileEachTime does with
// init.ini: a shorter new text must leave no tail of the old one.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // QVERIFY returns from this void helper on failure, so nothing is written and the calling test
    // carries on with the failure recorded.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Throws from its event handler, as a command's fault would.
class ThrowingObject : public QObject {
protected:
    // Every event sent to this object throws, including the QEvent::User sent by
    // errorEscapingAnEventHandlerIsReported; the message mixes non-ASCII text and a file name so
    // the report's exact text can be compared.
    bool event(QEvent*) override { throw std::runtime_error("坏了: broken.jpg"); }
};

} // namespace

// Each private slot is a test case run by QtTest, and each slot ending in _data feeds rows to the
// slot of the same name without the suffix; almost every case builds its own Window, so no state
// carries from one case to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsFixedWithoutMaximise();
    void regionsSitWhereTheLayoutPutsThem();
    void captionsAndHints();
    void menuItemsInOrder();
    void switchesAreCheckItemsOfTheSlideshow();
    void startState();
    void frameSizeFollowsFormatAndSystem_data();
    void frameSizeFollowsFormatAndSystem();
    void mp4IsAFormatWithItsSizeAndAnMp4File();
    void outputFileChooser();
    void outputFileChooserRefusesAFolderThatDoesNotExist();
    void outputDialogOffersTheNameWhenTheFolderIsGone();
    void fileDialogsStartInTheNearestExistingFolder();
    void secondsPerPhotoArePulledIntoRange();
    void settingsFollowEveryChangeOfTheShownSeconds();
    void projectSaveNewAndReopen();
    void projectOpenFailuresKeepTheLists();
    void projectNamedAtStartOpensAsFromTheMenu();
    void projectRestoresTheOutputSettings();
    void projectWithBadOrNoSettingsKeepsTheControls_data();
    void projectWithBadOrNoSettingsKeepsTheControls();
    void closeSequence_data();
    void closeSequence();
    void aboutBoxReadsVersionFileEachTime();
    void aboutBoxLinks();
    void helpAndLinks();
    void helpShowsInItsOwnWindowWithoutAHandler();
    void aboutBoxIsCentredOnTheWindowFromTheFirstTime();
    void messageBoxesAreWideEnoughForTheirTitle();
    void fileDialogShowsChineseDatesInWholeColumns();
    void errorEscapingAnEventHandlerIsReported();
};

// Checks the title, the size, and the window flags: no maximise button, but minimise and close
// buttons are present.
void MainWindowTest::windowIsFixedWithoutMaximise()
{
    Window w;
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Veltrano"));
    QCOMPARE(w.form->size(), QSize(703, 513));
    // Equal minimum and maximum sizes pin the window, so the user cannot resize it.
    QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
    const Qt::WindowFlags flags = w.form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
}

// Compares every region's place in Panel1's coordinates, checks that no visible control leaves its
// region, and checks that no two visible sibling controls overlap.
void MainWindowTest::regionsSitWhereTheLayoutPutsThem()
{
    Window w;
    auto* panel = w.find("Panel1");
    QVERIFY(panel);
    // A 5 px margin on every side: 5 + 693 + 5 = 703 and 5 + 503 + 5 = 513, the window size
    // checked in windowIsFixedWithoutMaximise.
    QCOMPARE(panel->geometry(), QRect(5, 5, 693, 503));
    const struct {
        const char* name;
        QRect place;
    } regions[] = {
        {"ToolBar1", {1, 1, 691, 21}},         {"btnHelp", {540, 23, 20, 20}},
        {"PageControl1", {8, 27, 497, 417}},   {"Panel3", {514, 46, 169, 165}},
        {"gbOutputFile", {514, 218, 169, 57}}, {"gbOutputFormat", {514, 283, 169, 161}},
        {"conversionBar", {8, 448, 675, 49}},
    };
    // Each entry is a widget's top-left corner and size relative to Panel1, whatever containers
    // lie between them.
    for (const auto& region : regions) {
        QWidget* widget = w.find(region.name);
        QVERIFY2(widget, region.name);
        // mapTo walks up the parent chain, so a widget nested inside other containers is still
        // measured from Panel1's corner; for example, btnHelp must start 540 px right of and 23 px
        // below that corner.
        QCOMPARE(QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size()), region.place);
    }
    // The preview control and the conversion preview share the black area.
    QCOMPARE(w.find("PhotoShow")->size(), QSize(165, 133));
    // Image2 must cover exactly the same rectangle as PhotoShow; startState expects only PhotoShow
    // to be visible at the start.
    QCOMPARE(w.find("Image2")->geometry(), w.find("PhotoShow")->geometry());
    // 133x55 is the size handed to the player layer in startState's expected "init 133x55/32".
    QCOMPARE(w.find("Panel15")->size(), QSize(133, 55));
    // No control pokes out of its region.
    for (const char* region :
         {"PageControl1", "Panel3", "gbOutputFile", "gbOutputFormat", "conversionBar"}) {
        QWidget* outer = w.find(region);
        for (QWidget* child : outer->findChildren<QWidget*>()) {
            // Top-level children such as dialogs are not laid out inside the region, and controls
            // hidden within it take no room, so both are skipped.
            if (!child->isVisibleTo(outer) || child->isWindow())
                continue;
            // The child's rectangle expressed in the outer widget's coordinates, so it can be
            // tested against outer->rect(), which starts at 0,0.
            const QRect inside(child->mapTo(outer, QPoint(0, 0)), child->size());
            QVERIFY2(outer->rect().contains(inside),
                     qPrintable(child->objectName() + QLatin1String(" leaves ") + region));
        }
    }
    // The controls of a group or bar do not overlap one another.
    for (const char* region : {"gbOutputFile", "gbOutputFormat", "conversionBar", "Panel3"}) {
        // Direct children only, because geometry() is relative to each widget's own parent;
        // comparing rectangles is meaningful only among siblings.
        const QList<QWidget*> controls
            = w.find(region)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // j starts at i + 1, so each pair is tested once and no control is tested against itself.
        for (qsizetype i = 0; i < controls.size(); ++i) {
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                // A hidden control may share its place with a visible one, so a pair is compared
                // only when both are visible.
                if (!controls[i]->isVisible() || !controls[j]->isVisible())
                    continue;
                // The message names both controls and their classes, so a failure shows which pair
                // overlaps.
                QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                         qPrintable(controls[i]->objectName() + " / " + controls[j]->objectName()
                                    + " " + controls[i]->metaObject()->className() + " "
                                    + controls[j]->metaObject()->className()));
            }
        }
    }
}

// Checks the captions and tooltips of the controls, the tab titles, the group titles, and the
// labels of the output-format group.
void MainWindowTest::captionsAndHints()
{
    Window w;
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } controls[] = {
        {"btnPhotoADD", "添加文件", ""},
        {"btnPhotoREM", "移除", ""},
        {"btnPhotoClear", "清理列表", ""},
        {"btnPhotoUP", "↑", ""},
        {"btnPhotoDown", "↓", ""},
        {"SpeedButton1", "-90", "-90 度旋转图像"},
        {"SpeedButton2", "90", "90 度旋转图像"},
        {"SpeedButton3", "180", "180 度旋转图像"},
        {"btnMusicADD", "添加文件", ""},
        {"btnMusicREM", "移除", ""},
        {"btnMusicClear", "清理列表", ""},
        {"btnMusicUP", "↑", ""},
        {"btnMusicDown", "↓", ""},
        {"btnPlay", "", "播放声音"},
        {"btnPause", "", "暂停"},
        {"btnStop", "", "停止"},
        {"btnStartConvert", "开始转换", ""},
        {"btnStopConvert", "停止", ""},
        {"chkPreview", "预览", ""},
        {"SpeedButton18", "", "更改输出文件名"},
        {"rbtToVCD", "VCD", ""},
        {"rbtToSVCD", "SVCD", ""},
        {"rbtToDVD", "DVD", ""},
        {"rbtToMP4", "MP4", ""},
        {"rbtNTSC", "NTSC", ""},
        {"rbtPAL", "PAL", ""},
        {"btnHelp", "", "程序帮助"},
        {"Label8", "当前帧：", ""},
        {"Label5", "播放时间：", ""},
        {"Label4", "预期文件大小：", ""},
    };
    // An empty caption in the table means the caption is not checked; the hint is always compared,
    // so an empty hint asserts that the control has no tooltip at all.
    for (const auto& control : controls) {
        QWidget* widget = w.find(control.name);
        QVERIFY2(widget, control.name);
        if (*control.caption)
            QCOMPARE(w.text(control.name), QString::fromUtf8(control.caption));
        QCOMPARE(widget->toolTip(), QString::fromUtf8(control.hint));
    }
    // PhotoShow is checked apart from the table because it has a tooltip but no caption to read.
    QCOMPARE(w.find("PhotoShow")->toolTip(), QString::fromUtf8("双击此处显示下一文档"));
    auto* pages = w.find<QTabWidget>("PageControl1");
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QString::fromUtf8("相片"));
    QCOMPARE(pages->tabText(1), QString::fromUtf8("背景音乐"));
    QCOMPARE(w.find<QGroupBox>("gbOutputFile")->title(), QString::fromUtf8("输出文件"));
    QCOMPARE(w.find<QGroupBox>("gbOutputFormat")->title(), QString::fromUtf8("输出格式"));
    // The labels are collected in the order findChildren yields them, so the comparison fixes
    // their order as well as their texts.
    QStringList labels;
    for (auto* label : w.find("gbOutputFormat")->findChildren<QLabel*>())
        labels.push_back(label->text());
    QCOMPARE(labels, QStringList({"TV 制式：", "宽／高：", "每个相片显示", "秒"}));
}

// Flattens the menu bar into one list: each menu title, then its items indented by two spaces,
// with "-" for each separator, so one comparison checks both texts and order.
void MainWindowTest::menuItemsInOrder()
{
    Window w;
    auto* bar = w.find<QMenuBar>("ToolBar1");
    QStringList shown;
    for (QAction* menuAction : bar->actions()) {
        shown.push_back(menuAction->text());
        // Every action on the bar is expected to carry a menu; the items are read in display
        // order.
        for (QAction* item : menuAction->menu()->actions())
            shown.push_back(item->isSeparator() ? QStringLiteral("-")
                                                : QLatin1String("  ") + item->text());
    }
    const QStringList expected = {
        "工程(&P)",
        "  新建工程",
        "  打开...",
        "  保存...",
        "-",
        "  退出",
        "操作(&A)",
        "  开始转换",
        "  停止",
        "-",
        "  按电视画面比例缩放相片",
        "  添加相片时按拍摄方向旋转",
        "  音乐结尾淡出",
        "-",
        "  制作光盘映像...",
        "帮助(&H)",
        "  程序帮助",
        "-",
        "  访问官网 ->",
        "  客服",
        "-",
        "  关于...",
    };
    QCOMPARE(shown, expected);
    // F1 is the help shortcut; helpAndLinks presses F1 and expects it to open the help like the
    // menu item.
    QCOMPARE(w.action("M_Help")->shortcut(), QKeySequence(Qt::Key_F1));
}

// The three switches start checked; one trigger each turns them off, and the slideshow's settings
// and the conversion input follow.
void MainWindowTest::switchesAreCheckItemsOfTheSlideshow()
{
    Window w;
    // A reference, so each later read sees the change made by the actions without fetching the
    // settings again.
    const document::OutputSettings& output = w.form->slideshow().Output;
    for (const char* name : {"M_FitDisplay", "M_ExifRotation", "M_FadeOut"}) {
        QVERIFY2(w.action(name)->isCheckable(), name);
        QVERIFY2(w.action(name)->isChecked(), name);
    }
    // Triggering a checkable action flips its check, so starting from checked it turns off.
    w.action("M_FitDisplay")->trigger();
    w.action("M_ExifRotation")->trigger();
    w.action("M_FadeOut")->trigger();
    // An unchecked fit switch maps to FitMode::Pixels, and checking it again gives Display, as the
    // last lines show.
    QCOMPARE(output.Fit, convert::FitMode::Pixels);
    QVERIFY(!output.ExifRotation);
    QVERIFY(!output.FadeOut);
    // The conversion input is derived from the slideshow, so it must show the same switch states.
    QCOMPARE(document::ConversionInputOf(w.form->slideshow()).Fit, convert::FitMode::Pixels);
    QVERIFY(!document::ConversionInputOf(w.form->slideshow()).FadeOut);
    w.action("M_FitDisplay")->trigger();
    QCOMPARE(output.Fit, convert::FitMode::Display);
}

// Checks the default state of a fresh window: VCD and NTSC, a frame text of "352 x 240", 5 seconds
// within 1..60, a read-only output path in the home folder, preview on, and the photo page
// showing.
void MainWindowTest::startState()
{
    Window w;
    QVERIFY(w.find<QRadioButton>("rbtToVCD")->isChecked());
    QVERIFY(w.find<QRadioButton>("rbtNTSC")->isChecked());
    QCOMPARE(w.text("edtWidthHeight"), QStringLiteral("352 x 240"));
    // The frame size is derived from the format and TV system, so its field is not editable.
    QVERIFY(!w.find("edtWidthHeight")->isEnabled());
    QCOMPARE(w.find<QSpinBox>("edtShowTime")->value(), 5);
    QCOMPARE(w.find<QSpinBox>("edtShowTime")->minimum(), 1);
    QCOMPARE(w.find<QSpinBox>("edtShowTime")->maximum(), 60);
    // The default output path lies in the home folder with an .mpg extension;
    // mp4IsAFormatWithItsSizeAndAnMp4File expects the extension to change to .mp4.
    QCOMPARE(w.text("edtOutputFile"), QDir::homePath() + QStringLiteral("/myphotos.mpg"));
    QVERIFY(w.find<QLineEdit>("edtOutputFile")->isReadOnly());
    QVERIFY(w.find<QCheckBox>("chkPreview")->isChecked());
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("0 文件"));
    QCOMPARE(w.text("Panel14"), QString());
    QCOMPARE(w.find<QTabWidget>("PageControl1")->currentIndex(), 0);
    QVERIFY(w.find("PhotoShow")->isVisible());
    QVERIFY(!w.find("Image2")->isVisible());
    // The player layer was prepared with the visualisation area's size and 32 bands.
    QCOMPARE(w.player.calls, QStringList({"init 133x55/32"}));
}

// Each row lists radio clicks applied in order to a fresh window (VCD, NTSC), then gives the
// expected frame text and profile name.
void MainWindowTest::frameSizeFollowsFormatAndSystem_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("frameSize");
    QTest::addColumn<QString>("profile");
    QTest::newRow("VCD PAL") << QStringList{"rbtPAL"} << "352 x 288"
                             << "VCD-PAL";
    QTest::newRow("SVCD NTSC") << QStringList{"rbtToSVCD"} << "480 x 480"
                               << "SVCD-NTSC";
    QTest::newRow("SVCD PAL") << QStringList{"rbtPAL", "rbtToSVCD"} << "480 x 576"
                              << "SVCD-PAL";
    QTest::newRow("DVD while PAL") << QStringList{"rbtPAL", "rbtToDVD"} << "720 x 576"
                                   << "DVD-PAL";
    // The last click decides: DVD chosen while PAL is on gives 720 x 576, and switching to NTSC
    // then gives 720 x 480.
    QTest::newRow("DVD PAL, then NTSC")
        << QStringList{"rbtPAL", "rbtToDVD", "rbtNTSC"} << "720 x 480"
        << "DVD-NTSC";
    // Returning to VCD under the default NTSC restores the starting 352 x 240.
    QTest::newRow("back to VCD") << QStringList{"rbtToDVD", "rbtToVCD"} << "352 x 240"
                                 << "VCD-NTSC";
}

void MainWindowTest::frameSizeFollowsFormatAndSystem()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, frameSize);
    QFETCH(QString, profile);
    Window w;
    for (const QString& name : clicks)
        w.click(qPrintable(name));
    QCOMPARE(w.text("edtWidthHeight"), frameSize);
    // The conversion takes the same choice.
    const convert::ConversionInput input = document::ConversionInputOf(w.form->slideshow());
    // The expected names are format and system joined by a dash, e.g. "SVCD-PAL" after clicking
    // rbtPAL, then rbtToSVCD.
    QCOMPARE(QString::fromStdString(convert::ProfileName(input.Format, input.Tv)), profile);
}

// Four choices in the output file dialog: an extension that gets replaced, a cancel, a name
// without an extension, and a folder whose name holds a dot.
void MainWindowTest::outputFileChooser()
{
    Window w;
    const QString home = QDir::homePath();
    QTemporaryDir dir;
    const QString video = dir.filePath("video"), dotted = dir.filePath("a.b");
    QVERIFY(QDir().mkpath(video) && QDir().mkpath(dotted));
    // Each click takes the next answer; the empty answer stands for a cancelled dialog.
    w.dialogs->saveFileAnswers = {video + "/show.avi", "", video + "/show", dotted + "/film"};
    w.click("SpeedButton18");
    // The chosen ".avi" is expected to be replaced, so "show.avi" becomes "show.mpg".
    QCOMPARE(w.text("edtOutputFile"), video + "/show.mpg");
    const app::FileDialogRequest first = w.dialogs->fileRequests.at(0);
    QCOMPARE(first.title, QString::fromUtf8("输出视频文件"));
    QCOMPARE(first.filters, QStringList{QString::fromUtf8("MPEG 文件(*.mpg)")});
    // The first request starts in the folder of the default path, the home folder, with a trailing
    // slash.
    QCOMPARE(first.folder, home + QLatin1Char('/'));
    QCOMPARE(first.fileName, QString()); // the folder exists: an empty name field

    w.click("SpeedButton18"); // cancelled: the path stays
    QCOMPARE(w.text("edtOutputFile"), video + "/show.mpg");
    // The next request starts in the folder chosen the time before.
    QCOMPARE(w.dialogs->fileRequests.at(1).folder, video + "/");
    QCOMPARE(w.dialogs->fileRequests.at(1).fileName, QString());

    w.click("SpeedButton18"); // a name without an extension gets ".mpg"
    QCOMPARE(w.text("edtOutputFile"), video + "/show.mpg");
    w.click("SpeedButton18"); // a dot in a folder name is no extension
    // Only the last path segment is searched for an extension: "a.b/film" is given ".mpg", not
    // reduced to "a.b/film.mpg" by replacing ".b/film".
    QCOMPARE(w.text("edtOutputFile"), dotted + "/film.mpg");
    // The conversion input must hold the same path that the field shows.
    QCOMPARE(document::ConversionInputOf(w.form->slideshow()).OutputPath,
             (dotted + "/film.mpg").toStdString());
    // None of the four choices should raise a warning.
    QVERIFY2(w.dialogs->warnings.isEmpty(), qPrintable(w.dialogs->shown()));
}

// A chosen file whose folder is missing, or whose folder is really a file, is rejected with a
// warning, and the path stays as it was.
void MainWindowTest::outputFileChooserRefusesAFolderThatDoesNotExist()
{
    Window w;
    QTemporaryDir dir;
    const QString before = w.text("edtOutputFile");
    const QString file = dir.filePath("plain.txt");
    writeFile(file, "not a folder");
    // The first answer lies under two missing folders; the second puts a name under a regular
    // file.
    w.dialogs->saveFileAnswers = {dir.filePath("x/y/film.mpg"), file + "/film.mpg"};
    w.click("SpeedButton18");
    // The warning names the missing folder "x/y", not the whole chosen path.
    QCOMPARE(w.dialogs->warnings,
             QStringList{QString::fromUtf8("文件夹不存在：") + dir.filePath("x/y")});
    QCOMPARE(w.text("edtOutputFile"), before);
    // A refused choice reaches neither the field nor the conversion input.
    QCOMPARE(document::ConversionInputOf(w.form->slideshow()).OutputPath, before.toStdString());

    w.click("SpeedButton18"); // a file where the folder should be
    QCOMPARE(w.dialogs->warnings.size(), 2);
    // A regular file where a folder should be counts as a missing folder and gets the same
    // warning.
    QCOMPARE(w.dialogs->warnings.back(), QString::fromUtf8("文件夹不存在：") + file);
    QCOMPARE(w.text("edtOutputFile"), before);
    QVERIFY(w.dialogs->errors.isEmpty());
}

// After the chosen folder is deleted, the next dialog starts in the nearest folder that still
// exists and offers the old file name.
void MainWindowTest::outputDialogOffersTheNameWhenTheFolderIsGone()
{
    Window w;
    QTemporaryDir dir;
    const QString deep = dir.filePath("videos/2024");
    QVERIFY(QDir().mkpath(deep));
    w.dialogs->saveFileAnswers = {deep + "/show.mpg"};
    w.click("SpeedButton18");
    QCOMPARE(w.text("edtOutputFile"), deep + "/show.mpg");
    // Removing "videos" also removes "videos/2024", so two levels of the path are gone.
    QVERIFY(QDir(dir.filePath("videos")).removeRecursively());

    w.click("SpeedButton18"); // cancelled
    const app::FileDialogRequest request = w.dialogs->fileRequests.back();
    // From dir/videos/2024 the walk upward stops at dir, which still exists; unlike
    // outputFileChooser, the name field is filled with "show.mpg".
    QCOMPARE(request.folder, dir.path() + "/");
    QCOMPARE(request.fileName, QStringLiteral("show.mpg"));
    QCOMPARE(w.text("edtOutputFile"), deep + "/show.mpg"); // cancelling keeps it
    QVERIFY2(w.dialogs->warnings.isEmpty(), qPrintable(w.dialogs->shown()));
}

// Calls StartOfFileDialog directly with a request's folder and file name and the last folder used,
// then checks where the dialog would start and what name it would offer.
void MainWindowTest::fileDialogsStartInTheNearestExistingFolder()
{
    QTemporaryDir dir;
    const QString home = QDir::homePath(), at = dir.path();
    QVERIFY(QDir().mkpath(at + "/kept"));
    // Each case is built into a request at the call below: a title, no filters, the case's folder
    // and file name.
    const struct {
        QString folder, fileName, lastFolder;
        QString startFolder, startName;
    } cases[] = {
        {at + "/kept/", "show.mpg", "", at + "/kept/", "show.mpg"},
        {at + "/gone/deeper/", "show.mpg", "", at, "show.mpg"},
        {"", at + "/kept/p.vlt", "/", at + "/kept/", "p.vlt"}, // the name last saved under
        {"", at + "/gone/p.vlt", "/", at, "p.vlt"},
        {"", "", at + "/kept", at + "/kept", ""},
        {"", "", at + "/gone", at, ""},
        {"", "", "", home, ""},
    };
    // Read the cases in pairs: a folder that exists is kept, a missing one falls back to its
    // nearest existing ancestor ("gone/deeper/" gives at); a full file name beats the last folder
    // "/"; with neither given, the last folder or home is used.
    for (const auto& c : cases) {
        const app::FileDialogStart start
            = app::StartOfFileDialog({"t", {}, c.folder, c.fileName}, c.lastFolder);
        QCOMPARE(start.folder, c.startFolder);
        QCOMPARE(start.fileName, c.startName);
    }
}

// A spin box limited to 1..60 is pulled into range on focus-out; while text is being typed, the
// conversion reads a value pulled into range as well.
void MainWindowTest::secondsPerPhotoArePulledIntoRange()
{
    Window w;
    auto* box = w.find<QSpinBox>("edtShowTime");
    // The spin box's inner line edit, where the typed keys go.
    auto* edit = box->findChild<QLineEdit*>();
    const auto type = [&](const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    const auto leave = [&] {
        // A focus-out sent straight to the spin box makes it fix up its text as on leaving the
        // field, without needing the window to hold focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    };
    const auto seconds
        = [&] { return document::ConversionInputOf(w.form->slideshow()).SecondsPerPhoto; };
    type(QStringLiteral("75"));
    // "75" is above the maximum of 60, and the conversion input already reads 60 before focus
    // leaves the box.
    QCOMPARE(seconds(), 60); // read before confirming
    leave();
    QCOMPARE(box->value(), 60);
    type(QStringLiteral("0"));
    leave();
    // "0" is below the minimum and becomes 1.
    QCOMPARE(box->value(), 1);
    type(QStringLiteral("x12"));
    // The box's validator drops the "x", so only "12" is in the field.
    QCOMPARE(box->text(), QStringLiteral("12")); // letters are not typed
    leave();
    QCOMPARE(box->value(), 12);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // An empty field is not a whole number and yields 1 seconds per photo.
    QCOMPARE(seconds(), 1); // not a whole number
}

// Walks the box through a sequence of changes; after each one, the number read from the shown text
// and the slideshow's stored seconds must both equal the expected value.
void MainWindowTest::settingsFollowEveryChangeOfTheShownSeconds()
{
    Window w;
    auto* box = w.find<QSpinBox>("edtShowTime");
    auto* edit = box->findChild<QLineEdit*>();
    const auto type = [&](const char* text) {
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    };
    const auto key = [&](Qt::Key k) { QTest::keyClick(box, k); };
    // The rows run in order, each starting from the state the row before left behind.
    const struct {
        const char* change;
        std::function<void()> make;
        int seconds;
    } changes[] = {
        {"set from outside", [&] { box->setValue(12); }, 12},
        {"typed past the top", [&] { type("75"); }, 60},
        {"left: pulled into range", [&] { box->clearFocus(); }, 60},
        {"typed a sign alone", [&] { type("+"); }, 1},
        // Down at the top rewrites the unfinished text to the value without a step.
        {"stepped at the top", [&] { key(Qt::Key_Down); }, 60},
        {"stepped down", [&] { key(Qt::Key_Down); }, 59},
        {"emptied",
         [&] {
             // Typing "5" is a valid value the box takes in, and the backspace then leaves the
             // field empty, which reads as 1; the following Return brings back the 5.
             type("5");
             QTest::keyClick(edit, Qt::Key_Backspace);
         },
         1},
        {"confirmed: the value comes back", [&] { key(Qt::Key_Return); }, 5},
    };
    // The window is shown and the box focused so that clearFocus in the third row really takes
    // focus away and triggers the fix-up.
    w.form->show();
    box->setFocus();
    // The default of 5 seconds is already stored before any change.
    QCOMPARE(w.form->slideshow().Output.SecondsPerPhoto, 5);
    for (const auto& change : changes) {
        change.make();
        // cleanText is the text without prefix or suffix; it is converted by the same function the
        // settings use, so "+" or an empty field gives 1 and "75" gives 60.
        const int shown = document::SecondsPerPhotoFromText(box->cleanText().toStdString());
        QVERIFY2(shown == change.seconds, change.change);
        QVERIFY2(w.form->slideshow().Output.SecondsPerPhoto == shown, change.change);
    }
}

// Saves two photos, one of them turned, plus a song, empties the lists with a new project, reopens
// the file, and expects identical rows.
void MainWindowTest::projectSaveNewAndReopen()
{
    Files files;
    const QString a = files.photo("a.png", 40, 30), b = files.photo("b.bmp", 30, 40);
    const QString song = files.tone("song.wav", 2.0);
    Window w;
    w.addPhotos({a, b});
    w.clickRow("ListView1", 1);
    // Rotates the second photo, the one selected by the row click, by 90 degrees.
    w.click("SpeedButton2");
    w.addMusic({song});
    const QStringList photoRow0 = w.row("ListView1", 0), photoRow1 = w.row("ListView1", 1);
    const QStringList musicRow = w.row("ListView2", 0);
    // Column 3 holds the rotation, column 1 the size text; the 30x40 photo turned by 90 degrees
    // reads 40 x 30.
    QCOMPARE(photoRow1.at(3), QStringLiteral("90"));
    QCOMPARE(photoRow1.at(1), QString::fromUtf8("40 x 30 像素")); // previewed after the turn

    // The chosen name has no extension; the save is expected to add ".vlt", and the file is looked
    // for under that name.
    const QString chosen = files.path("show"); // no extension: ".vlt" is added
    w.dialogs->saveFileAnswers = {chosen};
    w.action("M_Save")->trigger();
    QVERIFY2(QFile::exists(chosen + ".vlt"), qPrintable(w.dialogs->shown()));
    QCOMPARE(w.dialogs->fileRequests.back().title, QString::fromUtf8("保存工程文件"));
    QCOMPARE(w.dialogs->fileRequests.back().filters,
             QStringList{QString::fromUtf8("工程文件 (*.vlt)")});

    // A new project empties both the photo and the music lists.
    w.action("M_NewProject")->trigger();
    QCOMPARE(w.find<QAbstractItemView>("ListView1")->model()->rowCount(), 0);
    QCOMPARE(w.find<QAbstractItemView>("ListView2")->model()->rowCount(), 0);
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("0个文件"));

    w.dialogs->openFileAnswers = {chosen + ".vlt"};
    w.action("M_Open")->trigger();
    QCOMPARE(w.dialogs->fileRequests.back().title, QString::fromUtf8("打开工程文件"));
    // Reopening restores each row exactly, the rotation and size columns included.
    QCOMPARE(w.row("ListView1", 0), photoRow0);
    QCOMPARE(w.row("ListView1", 1), photoRow1);
    QCOMPARE(w.row("ListView2", 0), musicRow);
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("2个文件"));

    // The next save offers the name chosen before, as it was chosen.
    w.action("M_Save")->trigger();
    // The next save's dialog offers the path exactly as chosen, without the ".vlt" that was added
    // on disk.
    QCOMPARE(w.dialogs->fileRequests.back().fileName, chosen);
    QVERIFY(w.dialogs->errors.isEmpty());
}

// Opening a project through OpenProjectFile, as at startup, behaves like the menu's open, except
// that no dialog is shown; a missing or unreadable path gives one error naming the file.
void MainWindowTest::projectNamedAtStartOpensAsFromTheMenu()
{
    Files files;
    const QString photo = files.photo("named.png", 20, 10);
    QString project;
    {
        Window first;
        first.addPhotos({photo});
        first.dialogs->saveFileAnswers = {files.path("start.vlt")};
        first.action("M_Save")->trigger();
        project = files.path("start.vlt");
        QVERIFY(QFile::exists(project));
    }
    Window w;
    w.form->OpenProjectFile(project);
    QCOMPARE(w.row("ListView1", 0).at(0), photo);
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("1个文件"));
    QVERIFY(w.dialogs->fileRequests.empty()); // no dialog
    // The window remembers the opened path as its project path.
    QCOMPARE(w.form->project().ProjectPath(), project.toStdString());

    // A missing file and a damaged one: the open's own message, and the lists stay.
    QDir(files.path("")).mkdir("folder.vlt");
    for (const QString& bad : {files.path("gone.vlt"), files.path("folder.vlt")}) {
        // Counting from the size before each open shows that each bad path adds exactly one error.
        const qsizetype before = w.dialogs->errors.size();
        w.form->OpenProjectFile(bad);
        QCOMPARE(w.dialogs->errors.size(), before + 1);
        QVERIFY2(w.dialogs->errors.back().contains(QFileInfo(bad).fileName()),
                 qPrintable(w.dialogs->shown()));
        QCOMPARE(w.row("ListView1", 0).at(0), photo);
        // A failed open leaves the window shown and the lists unchanged.
        QVERIFY(w.form->isVisible());
    }
}

// An unreadable project leaves the lists unchanged; a project with a rotation that is not a number
// opens, but the rotate command then fails with an error and leaves the entry unchanged.
void MainWindowTest::projectOpenFailuresKeepTheLists()
{
    Files files;
    Window w;
    w.addPhotos({files.photo("keep.png", 20, 20)});
    const QStringList before = w.row("ListView1", 0);

    // A folder in the place of a project file cannot be read.
    QDir(files.path("")).mkdir("folder.vlt");
    w.dialogs->openFileAnswers = {files.path("folder.vlt")};
    w.action("M_Open")->trigger();
    QCOMPARE(w.dialogs->errors.size(), 1);
    QVERIFY2(w.dialogs->errors.front().contains("folder.vlt"), qPrintable(w.dialogs->shown()));
    QCOMPARE(w.row("ListView1", 0), before);

    // A hand-edited rotation that is not a number fails the rotate command, entry unchanged.
    const QString edited = files.bytes("edited.vlt",
                                       "[ListView10]\r\nCaption=/no/such.jpg\r\n"
                                       "SubItem0=\r\nSubItem1=JPG\r\n"
                                       "SubItem2=abc\r\n");
    w.dialogs->openFileAnswers = {edited};
    w.action("M_Open")->trigger();
    // The open itself accepts the text; the value is checked only when the rotate command parses
    // it.
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("1个文件"));
    w.clickRow("ListView1", 0);
    w.click("SpeedButton2");
    QCOMPARE(w.dialogs->errors.size(), 2);
    // The exact text of the parse failure is what the error shows.
    QCOMPARE(w.dialogs->errors.back(), QString::fromUtf8("'abc' 并非有效的整数值"));
    QCOMPARE(w.row("ListView1", 0).at(3), QStringLiteral("abc"));
    // The window goes on working.
    w.click("btnPhotoClear");
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("0个文件"));
}

// MP4 is a fourth format with a size choice of its own: the size picks the frame, the TV system
// still sets the frame rate, and the output extension follows the format.
void MainWindowTest::mp4IsAFormatWithItsSizeAndAnMp4File()
{
    Window w;
    auto* size = w.find<QComboBox>("cbMp4Size");
    QVERIFY(size);
    // Two sizes, with 1080p selected at the start.
    QCOMPARE(size->count(), 2);
    QCOMPARE(size->currentText(), QStringLiteral("1080p"));
    const auto profile = [&w] {
        const convert::ConversionInput input = document::ConversionInputOf(w.form->slideshow());
        return QString::fromStdString(convert::ProfileName(input.Format, input.Tv));
    };
    // Choosing the size alone changes nothing while a disc is chosen.
    size->setCurrentIndex(0);
    QCOMPARE(w.text("edtWidthHeight"), QStringLiteral("352 x 240"));
    w.click("rbtToMP4");
    // Index 0, chosen earlier while VCD was on, now takes effect: 1280 x 720, profile MP4-720p.
    QCOMPARE(w.text("edtWidthHeight"), QStringLiteral("1280 x 720"));
    QCOMPARE(profile(), QStringLiteral("MP4-720p"));
    // Switching to MP4 changes the default path's extension from .mpg to .mp4.
    QCOMPARE(w.text("edtOutputFile"), QDir::homePath() + QStringLiteral("/myphotos.mp4"));
    size->setCurrentIndex(1);
    QCOMPARE(w.text("edtWidthHeight"), QStringLiteral("1920 x 1080"));
    QCOMPARE(profile(), QStringLiteral("MP4-1080p"));
    w.click("rbtPAL"); // the TV system still chooses the frame rate
    QCOMPARE(w.text("edtWidthHeight"), QStringLiteral("1920 x 1080"));
    // Under MP4 the TV system reaches the conversion but leaves the frame text alone.
    QCOMPARE(document::ConversionInputOf(w.form->slideshow()).Tv, convert::TvSystem::PAL);
    // The chooser gives an MP4 name.
    Files files;
    w.dialogs->saveFileAnswers = {files.path("clip")};
    w.click("SpeedButton18");
    // In MP4 mode the chooser adds ".mp4" to a name without an extension.
    QCOMPARE(w.text("edtOutputFile"), files.path("clip.mp4"));
    // Back to a disc: an MPEG name again.
    w.click("rbtToDVD");
    // Back to DVD with PAL on gives 720 x 576, and the chosen path's extension turns from .mp4
    // back to .mpg.
    QCOMPARE(w.text("edtWidthHeight"), QStringLiteral("720 x 576"));
    QCOMPARE(w.text("edtOutputFile"), files.path("clip.mpg"));
}

namespace {

// What the output controls show, in one line, to compare windows and moments.
QString shownSettings(const Window& w)
{
    // Builds one line from the checked radio buttons, the frame text, the seconds text, the output
    // path, and each switch's name with "+" or "-"; a fresh window's line begins "rbtToVCD |
    // rbtNTSC | 352 x 240 | 5 | ".
    QStringList shown;
    for (const char* name : {"rbtToVCD", "rbtToSVCD", "rbtToDVD", "rbtToMP4", "rbtNTSC", "rbtPAL"})
        if (w.find<QRadioButton>(name)->isChecked())
            shown << QString::fromLatin1(name);
    shown << w.text("edtWidthHeight") << w.find<QSpinBox>("edtShowTime")->text()
          << w.text("edtOutputFile");
    for (const char* name : {"M_FitDisplay", "M_ExifRotation", "M_FadeOut"})
        shown << QString::fromLatin1(name) + (w.action(name)->isChecked() ? "+" : "-");
    return shown.join(QStringLiteral(" | "));
}

} // namespace

// Settings changed away from the defaults are saved in a project and expected back in full in a
// second window that opens it; an output name with a line break is left out of the file, with a
// warning.
void MainWindowTest::projectRestoresTheOutputSettings()
{
    Files files;
    Window w;
    w.addPhotos({files.photo("a.png", 40, 30)});
    w.click("rbtToDVD");
    w.click("rbtPAL");
    w.find<QSpinBox>("edtShowTime")->setValue(12);
    // A name with non-ASCII characters and a space, so the path must survive the save and the
    // reopen unchanged.
    w.dialogs->saveFileAnswers = {files.path("视频 film")};
    w.click("SpeedButton18");
    // Fit and fade-out are turned off while EXIF rotation stays on, so the switches are not all
    // the same.
    w.action("M_FitDisplay")->trigger();
    w.action("M_FadeOut")->trigger();
    const QString shown = shownSettings(w);
    QCOMPARE(shown,
             QStringLiteral("rbtToDVD | rbtPAL | 720 x 576 | 12 | ") + files.path("视频 film.mpg")
                 + QStringLiteral(" | M_FitDisplay- | M_ExifRotation+ | M_FadeOut-"));
    w.dialogs->saveFileAnswers = {files.path("show.vlt")};
    w.action("M_Save")->trigger();

    // A window that starts with the defaults shows the settings after the open, and holds them.
    Window other;
    // The defaults are kept to prove, further down, that the open really changed the controls.
    const QString defaults = shownSettings(other);
    other.dialogs->openFileAnswers = {files.path("show.vlt")};
    other.action("M_Open")->trigger();
    QCOMPARE(shownSettings(other), shown);
    const document::OutputSettings& restored = other.form->slideshow().Output;
    // The restored values are compared with the saving window's own settings, not only with what
    // the controls show.
    const document::OutputSettings& saved = w.form->slideshow().Output;
    QCOMPARE(restored.Format, convert::DiscFormat::DVD);
    QCOMPARE(restored.System, convert::TvSystem::PAL);
    QCOMPARE(restored.FrameSizeText, saved.FrameSizeText);
    QCOMPARE(restored.SecondsPerPhoto, 12);
    QCOMPARE(restored.OutputPath, saved.OutputPath);
    QCOMPARE(restored.Fit, convert::FitMode::Pixels);
    QVERIFY(!restored.FadeOut && restored.ExifRotation);
    QVERIFY2(other.dialogs->warnings.isEmpty(), qPrintable(other.dialogs->shown()));
    QVERIFY(shown != defaults);

    // A new project leaves the settings as they are.
    other.action("M_NewProject")->trigger();
    QCOMPARE(shownSettings(other), shown);

    // An output name that a project file cannot hold is left out of it, and the user is told.
    other.addPhotos({files.photo("b.png", 20, 20)});
    // The first answer names an output file with a line break, which the project file cannot hold;
    // the second is where the project is saved.
    other.dialogs->saveFileAnswers = {files.path("two\nlines"), files.path("odd.vlt")};
    other.click("SpeedButton18");
    other.action("M_Save")->trigger();
    // Exactly one warning, naming the refused path with its ".mpg" added.
    QCOMPARE(other.dialogs->warnings.size(), 1);
    QVERIFY2(other.dialogs->warnings.front().contains(files.path("two\nlines.mpg")),
             qPrintable(other.dialogs->shown()));
    w.dialogs->openFileAnswers = {files.path("odd.vlt")};
    w.action("M_Open")->trigger();
    // The file carries no output path, so the window that opens it keeps its own path while still
    // loading the photo.
    QCOMPARE(w.text("edtOutputFile"), files.path("视频 film.mpg"));
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("1个文件"));
}

// Each row gives an output section to put in front of a one-photo list, an optional "from>to" text
// change expected in shownSettings, and the keys the single warning must name.
void MainWindowTest::projectWithBadOrNoSettingsKeepsTheControls_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("changed"); // a control the file changes: its text "from>to"
    QTest::addColumn<QStringList>("named"); // the keys the warning names

    // Without a section nothing changes and no warning appears.
    QTest::newRow("no section") << QByteArray() << QString() << QStringList();
    QTest::newRow("unknown words")
        << QByteArray("[VeltranoOutput]\r\nFormat=bluray\r\nTvSystem=secam\r\nFit=x\r\n"
                      "FadeOut=maybe\r\n")
        << QString() << QStringList{"Format=bluray", "TvSystem=secam", "Fit=x", "FadeOut=maybe"};
    QTest::newRow("seconds not a number, empty path")
        << QByteArray("[VeltranoOutput]\r\nSecondsPerPhoto=abc\r\nOutputFile=\r\n") << QString()
        << QStringList{"SecondsPerPhoto=abc", "OutputFile="};
    // 999 is pulled to the maximum, so "| 5 |" in the default line becomes "| 60 |", and the key
    // is still named in the warning.
    QTest::newRow("seconds pulled into range")
        << QByteArray("[VeltranoOutput]\r\nSecondsPerPhoto=999\r\n")
        << QStringLiteral("| 5 |>| 60 |") << QStringList{"SecondsPerPhoto=999"};
}

void MainWindowTest::projectWithBadOrNoSettingsKeepsTheControls()
{
    QFETCH(QByteArray, section);
    QFETCH(QString, changed);
    QFETCH(QStringList, named);
    Files files;
    const QString photo = files.photo("a.png", 20, 20);
    const QString project
        = files.bytes("edited.vlt", section + "[ListView10]\r\nCaption=" + photo.toUtf8() + "\r\n");
    Window w;
    QString expected = shownSettings(w);
    // The text before the '>' is replaced by the text after it; with "| 5 |>| 60 |" only the
    // seconds field changes.
    if (!changed.isEmpty())
        expected.replace(changed.section('>', 0, 0), changed.section('>', 1));
    w.dialogs->openFileAnswers = {project};
    w.action("M_Open")->trigger();
    QCOMPARE(shownSettings(w), expected);
    QCOMPARE(w.text("Panel7"), QString::fromUtf8("1个文件")); // the open went on
    QVERIFY2(w.dialogs->errors.isEmpty(), qPrintable(w.dialogs->shown()));
    if (named.isEmpty()) {
        QVERIFY2(w.dialogs->warnings.isEmpty(), qPrintable(w.dialogs->shown()));
        return;
    }
    // All bad keys of a file go into one warning rather than one warning per key.
    QCOMPARE(w.dialogs->warnings.size(), 1);
    const QString warning = w.dialogs->warnings.front();
    // One line per named key: the unknown-words row expects four line breaks.
    QCOMPARE(warning.count('\n'), named.size());
    for (const QString& key : named)
        QVERIFY2(warning.contains(project + QStringLiteral(": [VeltranoOutput] ") + key + ": "),
                 qPrintable(warning));
}

// Rows cover the close question's three answers, a cancelled or failing save, and closing through
// the Exit item.
void MainWindowTest::closeSequence_data()
{
    QTest::addColumn<bool>("withPhotos");
    QTest::addColumn<bool>("throughMenu");
    QTest::addColumn<int>("answer"); // app::Answer
    QTest::addColumn<QString>("saveAs"); // "" cancels the save dialog; "@" names a bad folder
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");

    // Music alone asks nothing; the answer 0 in this row is never read.
    QTest::newRow("no photos, music only") << false << false << 0 << "" << true << false;
    QTest::newRow("cancel") << true << false << int(app::Answer::Cancel) << "" << false << false;
    QTest::newRow("no") << true << false << int(app::Answer::No) << "" << true << false;
    QTest::newRow("yes, dialog cancelled")
        << true << false << int(app::Answer::Yes) << "" << true << false;
    QTest::newRow("yes, saved") << true << false << int(app::Answer::Yes) << "closing" << true
                                << true;
    QTest::newRow("yes, save fails")
        << true << false << int(app::Answer::Yes) << "@" << false << false;
    QTest::newRow("exit menu, cancel")
        << true << true << int(app::Answer::Cancel) << "" << false << false;
    QTest::newRow("exit menu, no") << true << true << int(app::Answer::No) << "" << true << false;
}

// Closes the window with music and possibly a photo, answers the save question, and checks whether
// the window closed, whether the project file exists, and how many dialogs and errors appeared.
void MainWindowTest::closeSequence()
{
    QFETCH(bool, withPhotos);
    QFETCH(bool, throughMenu);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    QFETCH(bool, saved);

    Files files;
    Window w;
    w.addMusic({files.tone("tune.wav", 1.0)});
    if (withPhotos)
        w.addPhotos({files.photo("p.png", 16, 16)});
    w.dialogs->questionAnswers = {app::Answer(answer)};
    // "@" maps to a path under a folder that does not exist, so the save fails with one error and
    // the window stays open.
    const QString target = saveAs == "@" ? QStringLiteral("/no/such/folder/x") : files.path(saveAs);
    // An empty saveAs queues no answer, so the save dialog is cancelled when it is shown.
    if (!saveAs.isEmpty())
        w.dialogs->saveFileAnswers = {target};

    if (throughMenu)
        w.action("M_Exit")->trigger();
    else
        w.form->close();

    // The question is asked only when photos are in the list; music alone is not asked about.
    QCOMPARE(w.dialogs->questions,
             withPhotos ? QStringList{QString::fromUtf8("保存更改至工程吗？")} : QStringList());
    QCOMPARE(!w.form->isVisible(), closes);
    // The save adds ".vlt" to the chosen name, so that is the file looked for.
    QCOMPARE(QFile::exists(target + ".vlt"), saved);
    QCOMPARE(w.dialogs->errors.size(), saveAs == "@" ? 1 : 0);
    // The add dialogs, then the save dialog after "Yes".
    const size_t adds = withPhotos ? 2 : 1;
    const bool saveDialogShown = withPhotos && answer == int(app::Answer::Yes);
    QCOMPARE(w.dialogs->fileRequests.size(), adds + (saveDialogShown ? 1 : 0));
}

// The About box reads the version from init.ini in the program folder on every opening, with a
// fallback when the file or its key is missing.
void MainWindowTest::aboutBoxReadsVersionFileEachTime()
{
    Window w;
    QString shownVersion;
    const auto readVersion = [&](QWidget* box) {
        QCOMPARE(box->windowTitle(), QString::fromUtf8("关于"));
        shownVersion = box->findChild<QLabel*>("lblVersion")->text();
    };
    const auto openAbout = [&] { w.action("M_About")->trigger(); };

    withModalBox(openAbout, readVersion);
    // With no init.ini yet, the built-in version text is shown.
    QCOMPARE(shownVersion, QStringLiteral("Veltrano 1.0"));
    QVERIFY(!w.about->isVisible()); // the click on its free area closed it

    const QString ini = w.programFolder.filePath("init.ini");
    writeFile(ini, "[software]\r\nversion=Veltrano 2.5 测试版\r\n");
    withModalBox(openAbout, readVersion);
    QCOMPARE(shownVersion, QString::fromUtf8("Veltrano 2.5 测试版"));

    // Only the software section counts, and its name and key are matched regardless of case, so
    // "[Software] Version=3.0" is found while the version in "[other]" is ignored.
    writeFile(ini, "[other]\r\nversion=no\r\n[Software]\r\nVersion=3.0\r\n");
    withModalBox(openAbout, readVersion);
    QCOMPARE(shownVersion, QStringLiteral("3.0"));

    // A file without the key falls back to the built-in text, which also shows that the box reads
    // the file again each time rather than keeping an earlier value.
    writeFile(ini, "[software]\r\nname=x\r\n"); // no key
    withModalBox(openAbout, readVersion);
    QCOMPARE(shownVersion, QStringLiteral("Veltrano 1.0"));
}

// Both links in the About box show a hand cursor, open their address on release, and leave the box
// open.
void MainWindowTest::aboutBoxLinks()
{
    Window w;
    withModalBox([&] { w.action("M_About")->trigger(); },
                 [&](QWidget* box) {
                     for (const char* name : {"lblWebSite", "lblSupport"}) {
                         auto* link = box->findChild<QLabel*>(name);
                         QVERIFY(link);
                         QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
                         // The press must leave the box open: the link opens on the release.
                         const QPoint on(6, link->height() / 2);
                         QTest::mousePress(link, Qt::LeftButton, {}, on);
                         QVERIFY2(box->isVisible(), name);
                         QTest::mouseRelease(link, Qt::LeftButton, {}, on);
                         QVERIFY2(box->isVisible(), name);
                     }
                 });
    // One address per link, in the order they were clicked.
    QCOMPARE(w.dialogs->openedUrls.size(), size_t(2));
    QCOMPARE(w.dialogs->openedUrls.at(0), app::WebSiteUrl());
    QCOMPARE(w.dialogs->openedUrls.at(1), app::SupportMailUrl());
    // The support link is a mail address, not a web page.
    QCOMPARE(app::SupportMailUrl().scheme(), QStringLiteral("mailto"));
}

// Help opens only when Help/index.html exists; then the menu item, the button and F1 each open it,
// and the two link items open their addresses.
void MainWindowTest::helpAndLinks()
{
    Window w;
    // Without the help folder the help command does nothing at all.
    w.action("M_Help")->trigger();
    w.click("btnHelp");
    QVERIFY(w.dialogs->openedUrls.empty());
    QVERIFY(w.dialogs->errors.isEmpty());

    QDir(w.programFolder.path()).mkdir("Help");
    const QString help = w.programFolder.filePath("Help/index.html");
    writeFile(help, "<html></html>");
    w.action("M_Help")->trigger();
    w.click("btnHelp");
    // F1 is a window shortcut, so the window must be active before the key is sent.
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QTest::keyClick(w.form.get(), Qt::Key_F1);
    w.action("M_WebSite")->trigger();
    w.action("M_Support")->trigger();
    const std::vector<QUrl> expected
        = {QUrl::fromLocalFile(help), QUrl::fromLocalFile(help), QUrl::fromLocalFile(help),
           app::WebSiteUrl(), app::SupportMailUrl()};
    // Five openings in order: three of the help page, then the two links.
    QCOMPARE(w.dialogs->openedUrls, expected);
}

// When the desktop cannot open the page, the help appears in a window of its own, where links
// inside the help are followed and web addresses go to the desktop.
void MainWindowTest::helpShowsInItsOwnWindowWithoutAHandler()
{
    Window w;
    w.dialogs->desktopOpensUrls = false; // no web browser, no opener
    QDir(w.programFolder.path()).mkdir("Help");
    writeFile(w.programFolder.filePath("Help/index.html"),
              "<html><body><h1>Start</h1><a href=\"second.html\">next</a> "
              "<a href=\"https://veltrano.example/faq\">faq</a></body></html>");
    writeFile(w.programFolder.filePath("Help/second.html"),
              "<html><body><h1>Second page</h1></body></html>");
    w.action("M_Help")->trigger();
    auto* help = w.form->findChild<app::HelpWindow*>("HelpWindow");
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QString::fromUtf8("程序帮助"));
    QTextBrowser& browser = help->browser();
    QVERIFY(browser.toPlainText().contains("Start"));
    // The desktop was tried once and refused before the window appeared.
    QCOMPARE(w.dialogs->openedUrls.size(), size_t(1)); // the desktop was asked first

    // The links, reached with the keyboard: the first goes to the help's second page inside
    // the window, the second (a web address) to the desktop.
    QTest::keyClick(&browser, Qt::Key_Tab);
    // Tab moves focus to the first link and Return follows it inside the browser.
    QTest::keyClick(&browser, Qt::Key_Return);
    QVERIFY2(browser.toPlainText().contains("Second page"), qPrintable(browser.toPlainText()));
    browser.backward();
    QVERIFY(browser.toPlainText().contains("Start"));
    QTest::keyClick(&browser, Qt::Key_Tab);
    QTest::keyClick(&browser, Qt::Key_Tab);
    // Two Tabs from the reloaded start page reach the second link.
    QTest::keyClick(&browser, Qt::Key_Return);
    QCOMPARE(w.dialogs->openedUrls.back(), QUrl("https://veltrano.example/faq"));
    // The web link went to the desktop, so the browser still shows the start page.
    QVERIFY(browser.toPlainText().contains("Start"));

    // F1 again: the same window, not a second one.
    help->close();
    w.click("btnHelp");
    // Reopening reuses the existing window rather than creating a second one.
    QCOMPARE(w.form->findChildren<app::HelpWindow*>().size(), 1);
    QVERIFY(help->isVisible());

    // Where the desktop opens the page, no window of its own appears.
    Window other;
    QDir(other.programFolder.path()).mkdir("Help");
    writeFile(other.programFolder.filePath("Help/index.html"), "<html></html>");
    other.action("M_Help")->trigger();
    QVERIFY(!other.form->findChild<app::HelpWindow*>("HelpWindow"));
    // The single opening went to the desktop, so no help window was created.
    QCOMPARE(other.dialogs->openedUrls.size(), size_t(1));
}

// The About box is centred on the main window on the first opening as well as the second, and
// offers only a close button.
void MainWindowTest::aboutBoxIsCentredOnTheWindowFromTheFirstTime()
{
    Window w;
    // Moving the window away from where it starts makes a box centred on the screen
    // distinguishable from one centred on the window.
    w.form->move(40, 30);
    QList<QPoint> centres;
    for (int time = 0; time < 2; ++time) {
        withModalBox([&] { w.action("M_About")->trigger(); },
                     [&](QWidget* box) { centres.push_back(box->geometry().center()); });
    }
    const QPoint windowCentre = w.form->geometry().center();
    for (const QPoint& centre : centres)
        QVERIFY2((centre - windowCentre).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2 against %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(windowCentre.x())
                                .arg(windowCentre.y())));
    const Qt::WindowFlags flags = w.about->windowFlags();
    QVERIFY(!(flags & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
}

// Each kind of message box is at least as wide as its title needs; the least width comes from the
// title and the owner's font.
void MainWindowTest::messageBoxesAreWideEnoughForTheirTitle()
{
    QWidget owner;
    app::QtDialogs dialogs(&owner);
    const auto width = [](const std::function<void()>& open) {
        int shown = 0;
        // Runs inside the box's modal loop, records its width and accepts it, so open() returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->width();
            // A box offering a choice must show its check box.
            if (auto* check = box->findChild<QCheckBox*>("chkChoice"))
                QVERIFY(check->isVisible());
            box->accept();
        });
        open();
        return shown;
    };
    const int least = app::MessageBoxMinimumWidth(QStringLiteral("Veltrano"), owner.font());
    // The width needed for the title is never below the fixed minimum.
    QVERIFY(least >= app::kMinimumMessageWidth);
    const QString shortText = QString::fromUtf8("成功完成！");
    QVERIFY(width([&] { dialogs.inform(shortText); }) >= least);
    QVERIFY(width([&] { dialogs.informWithChoice(shortText, QString::fromUtf8("制作光盘映像")); })
            >= least);
    QVERIFY(width([&] { dialogs.warn(QStringLiteral("x")); }) >= least);
    QVERIFY(width([&] { dialogs.askYesNoCancel(QStringLiteral("?")); }) >= least);
    // A long title asks for more room than a short one.
    QVERIFY(app::MessageBoxMinimumWidth(QString(60, QChar('W')), owner.font()) > least);
}

// The open dialog shows modification dates in the Chinese short format, in a column wide enough
// for the whole text.
void MainWindowTest::fileDialogShowsChineseDatesInWholeColumns()
{
    Files files;
    const QString photo = files.photo("dated.png", 4, 4);
    QWidget owner;
    app::QtDialogs dialogs(&owner);
    QString date;
    int dateColumnWidth = 0;
    // Inspects the dialog from inside its modal loop, then rejects it so openFile returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* view = dialog->findChild<QTreeView*>("treeView");
        QVERIFY(view);
        // The directory listing fills in asynchronously, so the test waits for a first row before
        // reading it.
        QVERIFY(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }));
        const QModelIndex row = view->model()->index(0, 0, view->rootIndex());
        // Column 3 of the file system model holds the modification date; row 0 is expected to be
        // the one photo.
        date = row.siblingAtColumn(3).data().toString();
        dateColumnWidth = view->columnWidth(3);
        dialog->reject();
    });
    dialogs.openFile({QStringLiteral("t"), {}, files.path(""), {}});
    // The expected text comes from the Chinese locale's short format applied to the file's own
    // modification time.
    const QString expected = QLocale(QLocale::Chinese, QLocale::China)
                                 .toString(QFileInfo(photo).lastModified(), QLocale::ShortFormat);
    QCOMPARE(date, expected);
    // The column must be at least as wide as the date's text, so the date is not cut off.
    QVERIFY2(dateColumnWidth >= QFontMetrics(owner.font()).horizontalAdvance(date),
             qPrintable(QString::number(dateColumnWidth)));
}

// An exception that escapes an event handler becomes an error message with its exact text, and the
// window keeps working.
void MainWindowTest::errorEscapingAnEventHandlerIsReported()
{
    Window w;
    ThrowingObject faulty;
    QEvent event(QEvent::User);
    // sendEvent returns false rather than letting the exception leave the call, and the test
    // carries on.
    QCOMPARE(QApplication::sendEvent(&faulty, &event), false);
    QCOMPARE(w.dialogs->errors, QStringList{QString::fromUtf8("坏了: broken.jpg")});
    // The window goes on working.
    w.click("rbtToDVD");
    // DVD under the default NTSC gives 720 x 480, showing that the controls still respond after
    // the failure.
    QCOMPARE(w.text("edtWidthHeight"), QStringLiteral("720 x 480"));

    // A guarded command reports its own failure the same way.
    app::RunGuarded([] { throw std::runtime_error("second"); });
    QCOMPARE(w.dialogs->errors.size(), 2);
    QCOMPARE(w.dialogs->errors.back(), QStringLiteral("second"));
}

VELTRANO_APP_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
