// Conversions started from the window: the lock while a run goes on, the progress display,
// Stop from the button and the menu, the preview box during a run, the ending message, and
// runs that fail (a photo that cannot be read, an output that cannot be written) leaving the
// window unlocked with the error's text.

#include "AppTestSupport.h"

#include "app/ConversionController.h"
#include "app/ConversionPreview.h"
#include "app/PreviewPanel.h"
#include "app/SignalWatcher.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <csignal>

using namespace app_tests;

namespace {

// A two-photo slideshow on a VCD at one second a photo: 2 x 50 + 2 x 30 frames.
constexpr int kTotalFrames = 160;

// The controls a running conversion disables, and those it leaves usable.
const char* const kLockedControls[]
    = {"PageControl1", "gbOutputFile", "gbOutputFormat", "btnStartConvert", "btnPlay", "ListView1"};
const char* const kUsableControls[] = {"btnStopConvert", "chkPreview", "btnHelp", "ToolBar1"};
// Menu items that a run disables and, on the next line, those it keeps enabled; both are looked up
// with Window::action.
const char* const kLockedItems[] = {"M_StartConvert", "M_NewProject", "M_Open"};
const char* const kUsableItems[] = {"M_Stop", "M_Save", "M_Exit", "M_Help", "M_About"};

// One window with two photos, a show time of 1 second and an output chosen through the save
// dialog. files is declared before w, so the window goes before its temporary folder is removed.
struct Slideshow {
    Files files;
    Window w;
    QString output;

    explicit Slideshow(QStringList photos = {})
    {
        // By default, a landscape PNG and a portrait JPEG with different tints.
        if (photos.isEmpty())
            photos = {files.photo("one.png", 320, 240, 0x2060a0),
                      files.photo("two.jpg", 240, 320, 0xa06020)};
        w.addPhotos(photos);
        w.find<QSpinBox>("edtShowTime")->setValue(1);
        output = files.path("show.mpg");
        // The answer is queued before the click on SpeedButton18, which asks the save dialog for
        // the output.
        w.dialogs->saveFileAnswers = {output};
        w.click("SpeedButton18");
    }

    // Calls onFrame(frameNumber) for every frame shown during the next run.
    void onFrame(std::function<void(int)> onFrame)
    {
        // The form is the context object, so the connection ends when the form does. Each call
        // adds one more connection, which is why a test that reconnects has to disconnect first.
        QObject::connect(&w.form->conversion(), &app::ConversionController::frameShown,
                         w.form.get(), [onFrame](int frame, int) { onFrame(frame); });
    }

    bool locked() const
    {
        // True only if every listed control and item is disabled. In a mixed state, both locked
        // and unlocked are false.
        bool all = true;
        for (const char* name : kLockedControls)
            all = all && !w.find(name)->isEnabled();
        for (const char* name : kLockedItems)
            all = all && !w.action(name)->isEnabled();
        return all;
    }
    bool unlocked() const
    {
        bool all = true;
        for (const char* name : kLockedControls)
            all = all && w.find(name)->isEnabled();
        for (const char* name : kLockedItems)
            all = all && w.action(name)->isEnabled();
        return all;
    }
    bool othersUsable() const
    {
        bool all = true;
        for (const char* name : kUsableControls)
            all = all && w.find(name)->isEnabled();
        for (const char* name : kUsableItems)
            all = all && w.action(name)->isEnabled();
        return all;
    }
    QStringList labels() const { return {w.text("Label8"), w.text("Label5"), w.text("Label4")}; }
};

bool isProgramStream(const QString& path)
{
    QFile file(path);
    // The file must open and begin with this fixed four-byte signature; a missing or empty file
    // fails.
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x00\x00\x01\xBA", 4);
}

// The labels at rest after a run. The play time ends in a plain colon, unlike the full-width colon
// of the texts shown during the run.
const QStringList kIdleLabels = {QString::fromUtf8("当前帧："), QString::fromUtf8("播放时间:"),
                                 QString::fromUtf8("预期文件大小：")};

} // namespace

class ConversionTest : public QObject {
    Q_OBJECT

private slots:
    void convertsWhileLockedAndShowsProgress();
    void stopEndsTheRunEarly_data();
    void stopEndsTheRunEarly();
    void stopWhileIdleDoesNothing();
    void emptyListIsRefused();
    void previewBoxDuringARun();
    void unreadablePhotoEndsTheRunWithItsError_data();
    void unreadablePhotoEndsTheRunWithItsError();
    void unwritableOutputIsReported();
    void handEditedRotationIsNamedBeforeTheRun();
    void badFilesAreNamedInChineseBeforeTheRun();
    void closingDuringARunStopsItWithoutAMessage();
    void aSignalDuringARunStopsItWithoutAQuestion();
    void anOutputOverTheProjectFileIsRefused();
    void theWindowKeepsAnsweringDuringADvdRun();
};

void ConversionTest::convertsWhileLockedAndShowsProgress()
{
    Slideshow s;
    auto* gauge = s.w.find<QProgressBar>("Gauge1");
    auto& preview = s.w.form->preview();
    QStringList firstLabels;
    // Each flag starts true and is ANDed on every frame, so one bad frame leaves it false.
    bool lockedThroughout = true, othersUsable = true, previewShown = true;
    int frames = 0, lastFrame = -1;
    s.onFrame([&](int frame) {
        ++frames;
        lastFrame = frame;
        lockedThroughout = lockedThroughout && s.locked();
        othersUsable = othersUsable && s.othersUsable();
        previewShown = previewShown && preview.conversionPreview().isVisible()
            && preview.conversionPreview().HasPicture() && !s.w.find("PhotoShow")->isVisible();
        // The gauge already counts the first frame: maximum 160, value 1.
        if (frame == 0) {
            firstLabels = s.labels();
            QCOMPARE(gauge->maximum(), kTotalFrames);
            QCOMPARE(gauge->value(), 1);
        }
    });
    QStringList labelsAtMessage;
    bool unlockedAtMessage = false;
    int gaugeAtMessage = -1;
    // Runs when the ending message is shown, to catch the window's state at that moment.
    s.w.dialogs->onMessage = [&] {
        labelsAtMessage = s.labels();
        unlockedAtMessage = s.unlocked();
        gaugeAtMessage = gauge->value();
    };

    // The assertions below rely on the run having ended, and its message having been shown, by the
    // time the click returns.
    s.w.click("btnStartConvert");

    QCOMPARE(s.w.dialogs->messages, QStringList{QString::fromUtf8("成功完成！")});
    QVERIFY2(s.w.dialogs->errors.isEmpty(), qPrintable(s.w.dialogs->shown()));
    // Every frame was shown exactly once, numbered 0 to 159.
    QCOMPARE(frames, kTotalFrames);
    QCOMPARE(lastFrame, kTotalFrames - 1);
    QVERIFY(lockedThroughout);
    QVERIFY(othersUsable);
    QVERIFY(previewShown);
    QCOMPARE(firstLabels.at(0), QString::fromUtf8("当前帧：1/160"));
    QCOMPARE(firstLabels.at(1), QString::fromUtf8("播放时间：00:00:05")); // round(160 / 29.97)
    QVERIFY2(firstLabels.at(2).startsWith(QString::fromUtf8("预期文件大小：")),
             qPrintable(firstLabels.at(2)));
    QVERIFY(firstLabels.at(2).endsWith("KB") || firstLabels.at(2).endsWith("MB"));
    // The window is unlocked before the message, which still shows the last frame count.
    QVERIFY(unlockedAtMessage);
    // The gauge is already back at 0 when the message shows.
    QCOMPARE(gaugeAtMessage, 0);
    QCOMPARE(labelsAtMessage.at(0), QString::fromUtf8("当前帧：160/160"));
    // Afterwards the labels read as at the start, the play time with a plain colon.
    QCOMPARE(s.labels(), kIdleLabels);
    QVERIFY(s.w.find("PhotoShow")->isVisible());
    QVERIFY(!preview.conversionPreview().isVisible());
    QVERIFY(!preview.conversionPreview().HasPicture());
    QVERIFY(isProgramStream(s.output));
    // The controller still holds both photo paths after the run.
    QCOMPARE(s.w.form->conversion().PhotoPaths().size(), size_t(2));
}

void ConversionTest::stopEndsTheRunEarly_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("stop button") << false;
    QTest::newRow("menu item") << true;
}

void ConversionTest::stopEndsTheRunEarly()
{
    QFETCH(bool, fromMenu);
    Slideshow s;
    int lastFrame = -1;
    s.onFrame([&](int frame) {
        lastFrame = frame;
        // Stop is asked for at frame 20, from inside the frame callback. The run must end before
        // frame 40.
        if (frame == 20) {
            if (fromMenu)
                s.w.action("M_Stop")->trigger();
            else
                s.w.click("btnStopConvert");
        }
    });
    s.w.click("btnStartConvert");
    QVERIFY(lastFrame >= 20);
    QVERIFY2(lastFrame < 40, qPrintable(QString::number(lastFrame)));
    // A stopped run still ends with the success message and leaves a complete file.
    QCOMPARE(s.w.dialogs->messages, QStringList{QString::fromUtf8("成功完成！")});
    QVERIFY(s.unlocked());
    QCOMPARE(s.w.find<QProgressBar>("Gauge1")->value(), 0);
    QCOMPARE(s.labels(), kIdleLabels);
    QVERIFY(isProgramStream(s.output)); // a complete, shorter file

    // The window converts again afterwards, to the end.
    s.w.dialogs->messages.clear();
    lastFrame = -1;
    // Removes the first callback, which would otherwise press Stop again at frame 20.
    QObject::disconnect(&s.w.form->conversion(), nullptr, s.w.form.get(), nullptr);
    s.onFrame([&](int frame) { lastFrame = frame; });
    s.w.click("btnStartConvert");
    QCOMPARE(lastFrame, kTotalFrames - 1);
    QCOMPARE(s.w.dialogs->messages, QStringList{QString::fromUtf8("成功完成！")});
}

void ConversionTest::stopWhileIdleDoesNothing()
{
    Slideshow s;
    s.w.click("btnStopConvert");
    s.w.action("M_Stop")->trigger();
    // Nothing was shown at all: the record equals that of a fresh FakeDialogs.
    QCOMPARE(s.w.dialogs->shown(), FakeDialogs().shown());
    QVERIFY(s.unlocked());
    // The output was chosen but never written.
    QVERIFY(!QFile::exists(s.output));
}

void ConversionTest::emptyListIsRefused()
{
    // A window with no photos, so starting is refused with a warning and no frame is shown.
    Window w;
    int frames = 0;
    QObject::connect(&w.form->conversion(), &app::ConversionController::frameShown, w.form.get(),
                     [&](int, int) { ++frames; });
    w.action("M_StartConvert")->trigger();
    QCOMPARE(w.dialogs->warnings, QStringList{QString::fromLatin1(app::kNoPhotosMessage)});
    QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(frames, 0);
    QVERIFY(w.find("btnStartConvert")->isEnabled());
    QCOMPARE(w.text("Label5"), QString::fromUtf8("播放时间：")); // untouched
}

void ConversionTest::previewBoxDuringARun()
{
    Slideshow s;
    auto& preview = s.w.form->preview().conversionPreview();
    effects::FrameBitmap beforeClear;
    bool drawnAfterClear = false;
    int gaugeMoves = 0, lastGauge = 0;
    s.onFrame([&](int frame) {
        const int gauge = s.w.find<QProgressBar>("Gauge1")->value();
        // Counts the frames on which the gauge rose; the check below wants one rise for every
        // frame.
        gaugeMoves += gauge > lastGauge ? 1 : 0;
        lastGauge = gauge;
        // The box starts ticked with a picture shown, and is cleared at frame 10.
        if (frame == 10) {
            QVERIFY(preview.HasPicture());
            s.w.click("chkPreview"); // cleared during the run: the picture goes
            QVERIFY(!preview.HasPicture());
        } else if (frame > 10) {
            // After frame 10, no frame may bring a picture back into the preview.
            drawnAfterClear = drawnAfterClear || preview.HasPicture();
        }
    });
    s.w.click("btnStartConvert");
    QVERIFY(!drawnAfterClear);
    QCOMPARE(gaugeMoves, kTotalFrames); // the bar moved with every frame all the same
    QVERIFY(!s.w.find<QCheckBox>("chkPreview")->isChecked());
}

void ConversionTest::unreadablePhotoEndsTheRunWithItsError_data()
{
    QTest::addColumn<bool>("brokenFirst");
    QTest::newRow("first photo") << true;
    QTest::newRow("second photo, inside the run") << false;
}

void ConversionTest::unreadablePhotoEndsTheRunWithItsError()
{
    QFETCH(bool, brokenFirst);
    Files files;
    const QString good = files.photo("good.png", 64, 48);
    const QString broken = files.bytes("broken.jpg", "this is not a photo");
    // The broken file is either the first photo, failing at once, or the second, failing after the
    // good photo's frames.
    Slideshow s(brokenFirst ? QStringList{broken, good} : QStringList{good, broken});
    bool unlockedAtError = false;
    // Records whether the window was already unlocked when the error was shown.
    s.w.dialogs->onMessage = [&] { unlockedAtError = s.unlocked(); };

    s.w.click("btnStartConvert");
    QVERIFY2(s.w.dialogs->messages.isEmpty(), qPrintable(s.w.dialogs->shown()));
    QCOMPARE(s.w.dialogs->errors.size(), 1);
    QVERIFY2(s.w.dialogs->errors.front().contains("broken.jpg"), qPrintable(s.w.dialogs->shown()));
    QVERIFY(unlockedAtError);
    QVERIFY(s.unlocked());
    QCOMPARE(s.w.find<QProgressBar>("Gauge1")->value(), 0);
    QCOMPARE(s.labels(), kIdleLabels);
    // No output file is left in either case.
    QVERIFY(!QFile::exists(s.output));

    // The window is usable: without the broken photo the conversion succeeds.
    s.w.clickRow("ListView1", brokenFirst ? 0 : 1);
    s.w.click("btnPhotoREM");
    s.w.click("btnStartConvert");
    QCOMPARE(s.w.dialogs->messages, QStringList{QString::fromUtf8("成功完成！")});
    QVERIFY(isProgramStream(s.output));
}

void ConversionTest::unwritableOutputIsReported()
{
    Slideshow s;
    // The folder exists when it is chosen and is gone when the conversion starts.
    const QString folder = s.files.path("gone/folder");
    QVERIFY(QDir().mkpath(folder));
    s.w.dialogs->saveFileAnswers = {folder + "/film.mpg"};
    s.w.click("SpeedButton18");
    // The folder is removed after it was chosen, so only the start of the run finds it gone.
    QVERIFY(QDir(s.files.path("gone")).removeRecursively());
    s.w.click("btnStartConvert");
    QVERIFY(s.w.dialogs->messages.isEmpty());
    QCOMPARE(s.w.dialogs->errors.size(), 1);
    QVERIFY2(s.w.dialogs->errors.front().contains(folder), qPrintable(s.w.dialogs->shown()));
    QVERIFY(s.unlocked());
}

void ConversionTest::handEditedRotationIsNamedBeforeTheRun()
{
    Slideshow s;
    const QString photo = s.files.photo("turned.png", 64, 48);
    // A project whose photo line holds 'quarter' in SubItem2 where a number belongs.
    const QString project = s.files.bytes("edited.vlt",
                                          "[ListView10]\r\nCaption=" + photo.toUtf8()
                                              + "\r\nSubItem0=\r\nSubItem1=PNG\r\n"
                                                "SubItem2=quarter\r\n");
    s.w.dialogs->openFileAnswers = {project};
    s.w.action("M_Open")->trigger();
    int frames = 0;
    s.onFrame([&](int) { ++frames; });
    s.w.click("btnStartConvert");
    QCOMPARE(frames, 0);
    // The run is refused before any frame, with the photo's path in front of the same text that
    // StrToInt throws.
    QCOMPARE(s.w.dialogs->errors,
             QStringList{photo + QString::fromUtf8(": 'quarter' 并非有效的整数值")});
    QVERIFY(s.w.dialogs->messages.isEmpty());
    QVERIFY(s.unlocked());
    QVERIFY(!QFile::exists(s.output));
}

void ConversionTest::badFilesAreNamedInChineseBeforeTheRun()
{
    Slideshow s;
    // 4000 identical bytes under an .mp3 name.
    const QString damaged = s.files.bytes("noise.mp3", QByteArray(4000, '\x33'));
    const QString gone = s.files.path("gone.jpg");
    const QString text = s.files.bytes("text.png", "not a picture");
    s.w.addMusic({damaged, s.files.tone("tune.wav", 2.0)});
    s.w.addPhotos({gone, text});
    int frames = 0;
    s.onFrame([&](int) { ++frames; });
    s.w.click("btnStartConvert");
    QCOMPARE(frames, 0);
    QVERIFY2(s.w.dialogs->messages.isEmpty(), qPrintable(s.w.dialogs->shown()));
    QCOMPARE(s.w.dialogs->errors.size(), 1);
    const QStringList lines = s.w.dialogs->errors.front().split(QLatin1Char('\n'));
    // One error lists every bad file under a heading, each with its reason. The photos come before
    // the music, even though the music was added first.
    QCOMPARE(
        lines,
        (QStringList{
            QString::fromUtf8("以下文件无法使用，转换没有开始："),
            QString::fromUtf8("无法读取相片 ") + gone
                + QString::fromUtf8("：文件不存在（No such file or directory）"),
            QString::fromUtf8("无法读取相片 ") + text + QString::fromUtf8("：文件内容与其类型不符"),
            QString::fromUtf8("无法读取音乐文件 ") + damaged
                + QString::fromUtf8("：文件已损坏（Invalid argument）"),
        }));
    QVERIFY(s.unlocked());
    QVERIFY(!QFile::exists(s.output));
}

void ConversionTest::closingDuringARunStopsItWithoutAMessage()
{
    Slideshow s;
    // The save question is answered No, so the window closes.
    s.w.dialogs->questionAnswers = {app::Answer::No};
    int lastFrame = -1;
    s.onFrame([&](int frame) {
        lastFrame = frame;
        // The window is closed from inside the frame callback, at frame 10.
        if (frame == 10)
            s.w.form->close();
    });
    s.w.click("btnStartConvert");
    QCOMPARE(s.w.dialogs->questions, QStringList{QString::fromUtf8("保存更改至工程吗？")});
    QVERIFY(!s.w.form->isVisible());
    QVERIFY(lastFrame < 40);
    QVERIFY2(s.w.dialogs->messages.isEmpty(), qPrintable(s.w.dialogs->shown()));
    // A run cut short by closing the window still leaves a complete file.
    QVERIFY(isProgramStream(s.output));
}

// The system asks the program to end (SIGTERM) during a run: the run stops as by Stop and
// leaves a complete, shorter file; the window closes without the save question or a message.
void ConversionTest::aSignalDuringARunStopsItWithoutAQuestion()
{
    Slideshow s;
    s.w.dialogs->questionAnswers = {app::Answer::Cancel}; // were it asked, it would stay open
    app::SignalWatcher watcher;
    int received = 0;
    // The handler closes the form without the save question, as the program does on the signal.
    QObject::connect(&watcher, &app::SignalWatcher::received, s.w.form.get(), [&](int signal) {
        received = signal;
        s.w.form->CloseWithoutQuestion();
    });
    int lastFrame = -1;
    s.onFrame([&](int frame) {
        lastFrame = frame;
        if (frame == 10)
            ::raise(SIGTERM);
    });
    s.w.click("btnStartConvert");
    QCOMPARE(received, SIGTERM);
    QVERIFY2(s.w.dialogs->questions.isEmpty(), qPrintable(s.w.dialogs->shown()));
    QVERIFY2(s.w.dialogs->messages.isEmpty(), qPrintable(s.w.dialogs->shown()));
    QVERIFY(!s.w.form->isVisible());
    // The run went past frame 10 and stopped within 30 frames of the signal.
    QVERIFY2(lastFrame >= 10 && lastFrame < 40, qPrintable(QString::number(lastFrame)));
    QVERIFY(isProgramStream(s.output));
}

// The output chosen is the project file the lists were opened from: the run is refused
// before anything is written, naming both, and the project file stays as it was.
void ConversionTest::anOutputOverTheProjectFileIsRefused()
{
    Slideshow s;
    const QString photo = s.files.photo("one.png", 64, 48);
    const QByteArray content
        = "[ListView10]\r\nCaption=" + photo.toUtf8() + "\r\nSubItem0=\r\nSubItem1=PNG\r\n";
    // The project file is given the name that the output is about to take.
    const QString project = s.files.bytes("film.mpg", content); // a project of an odd name
    s.w.dialogs->openFileAnswers = {project};
    s.w.action("M_Open")->trigger();
    // The same path is then chosen as the output.
    s.w.dialogs->saveFileAnswers = {project};
    s.w.click("SpeedButton18");
    int frames = 0;
    s.onFrame([&](int) { ++frames; });
    s.w.click("btnStartConvert");
    QCOMPARE(frames, 0);
    QCOMPARE(s.w.dialogs->errors.size(), 1);
    QVERIFY2(s.w.dialogs->errors.front().contains(
                 project + QString::fromUtf8(": the output is the same file as the project file ")
                 + project),
             qPrintable(s.w.dialogs->shown()));
    QVERIFY(s.unlocked());
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The project file still holds exactly the bytes written above.
    QCOMPARE(file.readAll(), content);
}

// A DVD run whose first photo has 24 megapixels: the photo is read and the frames drawn off the
// window's thread, and the window handles its events between frames and while it waits for
// one. The longest pause between the ticks of a 5 ms timer is printed; the assertion only
// catches a window that stops answering.
void ConversionTest::theWindowKeepsAnsweringDuringADvdRun()
{
    Files files;
    // 6000 × 4000 pixels gives the 24 megapixels; the DVD option is chosen next.
    Slideshow s({files.photo("big.jpg", 6000, 4000), files.photo("small.png", 320, 240)});
    s.w.find<QRadioButton>("rbtToDVD")->click();
    QElapsedTimer clock;
    qint64 last = -1, longest = 0;
    int ticks = 0;
    int frames = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The first tick only starts the measure. Each later tick records the gap since the one
        // before it.
        if (last >= 0)
            longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
        ++ticks;
    });
    s.onFrame([&](int) { ++frames; });
    tick.start();
    clock.start();
    s.w.click("btnStartConvert");
    const qint64 run = clock.elapsed();
    tick.stop();
    QCOMPARE(s.w.dialogs->messages, QStringList{QString::fromUtf8("成功完成！")});
    QCOMPARE(frames, kTotalFrames);
    qInfo("DVD run of %d frames in %lld ms: %d timer ticks, longest event-loop gap %lld ms", frames,
          run, ticks, longest);
    // ticks > 0 shows that the event loop ran during the run at all; a gap of 2 s or more fails.
    QVERIFY2(ticks > 0 && longest < 2000, qPrintable(QString::number(longest)));
}

// Defines main, which makes the program's application object and then runs this test class.
VELTRANO_APP_TEST_MAIN(ConversionTest)
#include "ConversionTest.moc"
