// app_screenshots OUTPUT_FOLDER: photographs the main window in its states on a real X
// display (run it under xvfb-run with a window manager, see screenshots.sh). The window is
// the program's own; only the file dialogs are answered by the script, so that the message
// boxes and the About box are the real ones.

#include "AppTestSupport.h"

#include "app/AboutBox.h"
#include "app/ConversionController.h"
#include "app/ListView.h"
#include "app/MusicPage.h"
#include "app/PhotoPage.h"
#include "app/QtDialogs.h"

#include "external/pvmp3/PvMp3.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

using namespace app_tests;

namespace {

// Stands in for the open and save dialogs: each call hands back the front answer queued by main
// and drops it, and once its queue is empty it returns an empty list or an empty string.
class ScriptedFileDialogs : public app::QtDialogs {
public:
    using QtDialogs::QtDialogs;
    // Each entry answers one openFiles call, in the order the calls come; saveNames works the same
    // way for saveFile.
    std::deque<QStringList> files;
    std::deque<QString> saveNames;

    QStringList openFiles(const app::FileDialogRequest&) override
    {
        QStringList answer = files.empty() ? QStringList() : files.front();
        if (!files.empty())
            files.pop_front();
        return answer;
    }
    QString saveFile(const app::FileDialogRequest&) override
    {
        QString answer = saveNames.empty() ? QString() : saveNames.front();
        if (!saveNames.empty())
            saveNames.pop_front();
        return answer;
    }
};

// Set from the command line in main before the first shot; every picture is saved here.
QString outFolder;

void settle(int ms = 300)
{
    QTest::qWait(ms);
}

// Grabs window 0, the whole screen, so menus and boxes outside the main window are in the picture,
// saves it as name.png in outFolder and prints the path; the 150 ms wait lets pending paints land
// first.
void shoot(const char* name)
{
    settle(150);
    const QString file = outFolder + QLatin1Char('/') + QLatin1String(name) + ".png";
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}

// Shoots the next modal box that `open` shows, once it has been painted, then closes it.
void shootModal(const char* name, const std::function<void()>& open)
{
    // The poll is started before open() runs, because open() shows a modal box and does not return
    // until that box is closed; the timer keeps firing inside the box's own event loop.
    auto* poll = new QTimer(qApp);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, poll, [name, poll] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        poll->stop();
        // The 400 ms gives the box time to paint; with box as context, the shot is dropped if the
        // box goes away first.
        QTimer::singleShot(400, box, [name, box, poll] {
            shoot(name);
            box->close();
            poll->deleteLater();
        });
    });
    poll->start();
    open();
}

} // namespace

int main(int argc, char** argv)
{
    app::Application application(argc, argv);
    // The application is built before the argument check, so it sees every argument.
    if (argc < 2) {
        std::fprintf(stderr, "usage: app_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    outFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outFolder);
    Files files;

    app::MainFormServices services;
    auto dialogs = std::make_unique<ScriptedFileDialogs>(nullptr);
    // Keeps a plain pointer, since the form takes ownership of the dialogs and main still queues
    // answers after that.
    ScriptedFileDialogs* script = dialogs.get();
    services.dialogs = std::move(dialogs);
    services.drawLevels = [](uint32_t* pixels, int stride) { pvDrawVisual(pixels, stride); };
    services.programFolder = QStringLiteral(VELTRANO_PROGRAM_FOLDER);
    app::TMainForm form(std::move(services));
    app::TAboutForm about(form.dialogs(), &form);
    form.setAboutForm(&about);
    form.show();
    settle(800);
    shoot("01-start");

    // Queued before the click, because btnPhotoADD's click asks openFiles and takes this list of
    // four generated pictures.
    script->files.push_back({files.photo("海边 beach.jpg", 1600, 1200, 0x3070d0),
                             files.photo("portrait.png", 600, 900, 0xd07030),
                             files.photo("family.bmp", 800, 600, 0x40a040),
                             files.photo("sunset.jpg", 1024, 683, 0xe05020)});
    form.findChild<QAbstractButton*>("btnPhotoADD")->click();
    auto& photos = form.photoPage();
    auto* photoList = form.findChild<app::ListView*>("ListView1");
    photoList->showSelectedRow(1);
    form.findChild<QAbstractButton*>("SpeedButton2")->click(); // turn and preview
    photoList->showSelectedRow(0);
    photos.ListView1Click();
    settle();
    shoot("02-idle-with-photos");
    form.findChild<QAbstractButton*>("rbtToMP4")->click();
    settle();
    shoot("02b-mp4-chosen");
    form.findChild<QAbstractButton*>("rbtToVCD")->click();

    script->saveNames.push_back(files.path("slideshow.mpg"));
    form.findChild<QAbstractButton*>("SpeedButton18")->click();
    form.findChild<QSpinBox*>("edtShowTime")->setValue(2);
    // frameShown may report frame 130 more than once; the flag keeps it to one shot.
    bool shot = false;
    QObject::connect(&form.conversion(), &app::ConversionController::frameShown, &form,
                     [&](int frame, int) {
                         if (frame == 130 && !shot) {
                             shot = true;
                             shoot("03-converting");
                         }
                     });
    // The conversion runs inside this call, so the frame 130 shot above is taken during it, and
    // the modal box shown at the end is the one photographed.
    shootModal("04-conversion-done", [&] { form.btnStartConvertClick(); });

    // Two generated tones, 20 and 12 seconds long, for btnMusicADD's openFiles call.
    script->files.push_back({files.tone("01 春天.mp3", 20.0), files.tone("02 tune.wav", 12.0)});
    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    form.findChild<QAbstractButton*>("btnMusicADD")->click();
    form.findChild<app::ListView*>("ListView2")->showSelectedRow(0);
    form.musicPage().ListView2Click();
    form.findChild<QAbstractButton*>("btnPlay")->click();
    // 1.5 s of playback, so the picture shows music under way.
    settle(1500);
    shoot("05-music-playing");
    form.findChild<QAbstractButton*>("btnStop")->click();

    shootModal("06-about", [&] { form.M_AboutClick(); });

    form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(0);
    script->files.push_back({files.bytes("damaged.jpg", "not a photo")});
    form.findChild<QAbstractButton*>("btnPhotoADD")->click();
    // Row 4 is the fifth entry: the damaged file, after the four photos added earlier.
    photoList->showSelectedRow(4);
    shootModal("07-bad-photo", [&] { photos.ListView1Click(); });

    auto* actions = form.findChild<QMenu*>("mnuActions");
    // A popup menu is not modal, so it is shot directly and closed by hand.
    actions->popup(form.mapToGlobal(QPoint(60, 22)));
    settle();
    shoot("09-actions-menu");
    actions->close();

    // The real open dialog (cancelled by the close), and the help page, which without a web
    // browser on the virtual display opens in the program's own window.
    shootModal("10-open-dialog", [&] {
        // openFile is not among the scripted answers, so this shows the program's real dialog.
        form.dialogs().openFile({QString::fromUtf8("打开工程文件"), {}, files.path(""), {}});
    });
    form.M_HelpClick();
    settle(600);
    shoot("11-help");
    // The help window may not exist when help opened somewhere else, so it is closed only when
    // found.
    if (QWidget* help = form.findChild<QWidget*>("HelpWindow"))
        help->close();

    // Last, since the box asked on closing is photographed and then closed, and main ends right
    // after.
    shootModal("08-close-question", [&] { form.close(); });
    return 0;
}
