// Disc images from the window: the check box of a run's message and the menu item 制作光盘映像
// make the image of the last output file on a thread of their own, read back with lsdvd and
// vcd-info; failures reach the error report naming the file.

#include "AppTestSupport.h"

#include "app/ConversionController.h"
#include "app/DiscImageCommand.h"
#include "tests/support/RunProgram.h"

#include <QFileInfo>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include <regex>

using namespace app_tests;
using testing_helpers::RunProgram;

namespace {

const QString kChoice = QString::fromUtf8("制作光盘映像");

// A two-photo slideshow at one second a photo for the disc, its output file chosen.
struct Slideshow {
    Files files;
    Window w;
    QString output;

    explicit Slideshow(const char* formatButton, const QString& name = QStringLiteral("show.mpg"))
    {
        w.addPhotos({files.photo("one.png", 320, 240, 0x2060a0),
                     files.photo("two.png", 240, 320, 0xa06020)});
        w.find<QSpinBox>("edtShowTime")->setValue(1);
        w.find<QRadioButton>(formatButton)->click();
        output = files.path(name);
        w.dialogs->saveFileAnswers = {output};
        w.click("SpeedButton18");
    }

    // Waits for the image being made; the number of times a 10 ms timer fired meanwhile.
    int waitForImage()
    {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(10);
        QSignalSpy finished(&w.form->discImage(), &app::DiscImageCommand::finished);
        if (w.form->discImage().Running())
            finished.wait(120000);
        return ticks;
    }
};

int chapterCount(const QString& iso)
{
    const std::string out = RunProgram({"lsdvd", "-c", iso.toStdString()}).output;
    std::smatch m;
    return std::regex_search(out, m, std::regex(R"(Title: 01, .* Chapters: (\d+),)"))
        ? std::stoi(m[1])
        : -1;
}

} // namespace

class DiscImageTest : public QObject {
    Q_OBJECT

private slots:
    void theRunsMessageOffersTheImage();
    void theMenuItemMakesAnImageOfTheLastOutput();
    void beforeAnyRunTheOutputBoxsFileIsUsed();
    void failuresNameTheFile();
};

void DiscImageTest::theRunsMessageOffersTheImage()
{
    Slideshow s("rbtToDVD");
    const QString iso = s.files.path("show.iso");
    s.w.dialogs->saveFileAnswers = {iso};
    s.w.dialogs->choiceAnswers = {true};
    s.w.click("btnStartConvert");

    QCOMPARE(s.w.dialogs->choices, QStringList{kChoice});
    QCOMPARE(s.w.dialogs->messages, QStringList{QString::fromUtf8("成功完成！")});
    // The image's name is asked for with the MPEG file's name, and the click has returned
    // while the tools work.
    QCOMPARE(s.w.dialogs->fileRequests.back().fileName, s.files.path("show.iso"));
    QCOMPARE(s.w.dialogs->fileRequests.back().filters.front(),
             QString::fromUtf8("DVD 光盘映像 (*.iso)"));
    QVERIFY(s.w.form->discImage().Running());
    QVERIFY(!s.w.action("M_DiscImage")->isEnabled());
    // A run now would replace the file being read.
    s.w.click("btnStartConvert");
    QCOMPARE(s.w.dialogs->warnings.size(), 1);

    QVERIFY(s.waitForImage() > 0);
    QVERIFY2(s.w.dialogs->errors.isEmpty(), qPrintable(s.w.dialogs->shown()));
    QCOMPARE(s.w.dialogs->messages.back(), QString::fromUtf8("光盘映像已制作：") + iso);
    QCOMPARE(chapterCount(iso), 2);
    QVERIFY(QFileInfo(s.files.path("show.dvd/VIDEO_TS/VIDEO_TS.IFO")).isFile());
    QVERIFY(s.w.action("M_DiscImage")->isEnabled());
}

void DiscImageTest::theMenuItemMakesAnImageOfTheLastOutput()
{
    Slideshow s("rbtToSVCD");
    s.w.click("btnStartConvert"); // the box left unticked: no image
    QCOMPARE(s.w.dialogs->choices, QStringList{kChoice});
    QVERIFY(!s.w.form->discImage().Running());

    // A name without the extension gets it.
    s.w.dialogs->saveFileAnswers = {s.files.path("disc")};
    s.w.action("M_DiscImage")->trigger();
    s.waitForImage();
    QVERIFY2(s.w.dialogs->errors.isEmpty(), qPrintable(s.w.dialogs->shown()));
    QCOMPARE(s.w.dialogs->fileRequests.back().fileName, s.files.path("show.cue"));
    const auto info = RunProgram(
        {"vcd-info", "-t", "-f", "--cue-file", s.files.path("disc.cue").toStdString()});
    QVERIFY2(info.output.find("SVCD detected") != std::string::npos, info.output.c_str());
    QVERIFY(QFileInfo(s.files.path("disc.bin")).isFile());

    // A cancelled dialog makes nothing.
    const int messages = int(s.w.dialogs->messages.size());
    s.w.action("M_DiscImage")->trigger();
    QVERIFY(!s.w.form->discImage().Running());
    QCOMPARE(int(s.w.dialogs->messages.size()), messages);
}

void DiscImageTest::beforeAnyRunTheOutputBoxsFileIsUsed()
{
    Slideshow made("rbtToVCD");
    made.w.click("btnStartConvert");
    QVERIFY(QFileInfo(made.output).isFile());

    // Another window, whose output box names that file and whose format says DVD: the
    // disc is read from the file.
    Window w;
    w.find<QRadioButton>("rbtToDVD")->click();
    w.dialogs->saveFileAnswers = {made.output, made.files.path("old.cue")};
    w.click("SpeedButton18");
    w.action("M_DiscImage")->trigger();
    QCOMPARE(w.dialogs->fileRequests.back().filters.front(),
             QString::fromUtf8("VCD/SVCD 光盘映像 (*.cue)"));
    QSignalSpy finished(&w.form->discImage(), &app::DiscImageCommand::finished);
    QVERIFY(finished.wait(60000));
    QVERIFY2(w.dialogs->errors.isEmpty(), qPrintable(w.dialogs->shown()));
    const auto info = RunProgram(
        {"vcd-info", "-t", "-f", "--cue-file", made.files.path("old.cue").toStdString()});
    QVERIFY2(info.output.find("VCD 2.0 detected") != std::string::npos, info.output.c_str());
}

void DiscImageTest::failuresNameTheFile()
{
    // No file at the output box's path yet.
    {
        Slideshow s("rbtToDVD", QStringLiteral("never-made.mpg"));
        s.w.action("M_DiscImage")->trigger();
        QCOMPARE(s.w.dialogs->errors.size(), 1);
        QVERIFY2(s.w.dialogs->errors.front().contains(s.output), qPrintable(s.w.dialogs->shown()));
        QVERIFY(!s.w.form->discImage().Running());
    }
    // The authoring tool is not on PATH: the error report names the image and the package.
    Slideshow s("rbtToDVD");
    s.w.click("btnStartConvert");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", s.files.path("no-tools").toLocal8Bit());
    s.w.dialogs->saveFileAnswers = {s.files.path("show.iso")};
    s.w.action("M_DiscImage")->trigger();
    s.waitForImage();
    qputenv("PATH", path);
    QCOMPARE(s.w.dialogs->errors.size(), 1);
    QVERIFY2(s.w.dialogs->errors.front().contains(s.files.path("show.iso")),
             qPrintable(s.w.dialogs->shown()));
    QVERIFY2(s.w.dialogs->errors.front().contains(QStringLiteral("Debian package \"dvdauthor\"")),
             qPrintable(s.w.dialogs->shown()));
    QVERIFY(!QFileInfo::exists(s.files.path("show.iso")));
    QVERIFY(s.w.action("M_DiscImage")->isEnabled());
}

VELTRANO_APP_TEST_MAIN(DiscImageTest)
#include "DiscImageTest.moc"
