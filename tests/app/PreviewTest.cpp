// The photo preview: clicking a photo shows it through a transition drawn at the photo's own
// size and fitted into the area, and writes its size into the list; the check box, missing
// and damaged files, re-entrant clicks during a show, and the preview control on its own.

#include "AppTestSupport.h"

#include "app/ConversionPreview.h"
#include "app/ListView.h"
#include "app/PhotoPage.h"
#include "app/PhotoShow.h"
#include "app/PreviewPanel.h"

#include "effects/Random.h"
#include "imaging/LoadPhoto.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <cmath>

using namespace app_tests;

namespace {

bool allBlack(const effects::FrameBitmap& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if ((bitmap.pixel(x, y) & 0xFFFFFFu) != 0)
                return false;
        }
    }
    return true;
}

effects::FrameBitmap pixelsOf(const QString& path)
{
    return imaging::ReadPhoto(path.toStdString()).pixels();
}

// Every stage a show draws, as (progress, what the area shows then).
struct StageRecorder {
    explicit StageRecorder(app::TPhotoShow& show)
    {
        QObject::connect(&show, &app::TPhotoShow::stageShown, &show, [this, &show](int progress) {
            stages.push_back(progress);
            pictures.push_back(show.ShownPicture());
        });
    }
    QList<int> stages;
    std::vector<effects::FrameBitmap> pictures;
};

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { effects::RandSeed = 0; }

    void firstPreviewHasNoEffectThenEffectsFollow();
    void dimensionsFollowTheRotation_data();
    void dimensionsFollowTheRotation();
    void smallPhotoIsEnlargedToFit();
    void clearedBoxChangesNothing();
    void clickBesideTheRowsClearsTheArea();
    void missingFileIsIgnoredSilently();
    void damagedPhotoIsReportedAndChangesNothing();
    void rotateShowsTheTurnedPhotoAgain();
    void clickDuringAShowKeepsTheShowGoing();
    void previewControlRefusesWhileBusy();
    void veryLargePhotoIsAnimatedFromAReducedCopy();
    void photoLoadsOffTheWindowThreadAndTheWindowKeepsAnswering();
    void newerClickSupersedesAnOlderLoad();
};

void PreviewTest::firstPreviewHasNoEffectThenEffectsFollow()
{
    Files files;
    const QString photo = files.photo("first.png", 64, 48);
    Window w;
    auto& show = w.form->preview().photoShow();
    StageRecorder recorder(show);
    w.addPhotos({photo});
    w.clickRow("ListView1", 0);

    QCOMPARE(show.settings().Style, 0);
    QCOMPARE(show.settings().Step, 10);
    QCOMPARE(show.settings().Delay, 2);
    QCOMPARE(recorder.stages, QList<int>({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    for (int i = 0; i < 9; ++i)
        QVERIFY2(allBlack(recorder.pictures[size_t(i)]), qPrintable(QString::number(i)));
    QCOMPARE(recorder.pictures.back(), pixelsOf(photo));
    QVERIFY(show.Showing());
    QVERIFY(!show.Busy());

    // The next preview draws the next number of the shared generator: an effect this time,
    // which shows part of the photo before the last stage.
    w.clickRow("ListView1", 0);
    QCOMPARE(show.settings().Style, 4);
    QCOMPARE(recorder.stages.size(), 20);
    QVERIFY(!allBlack(recorder.pictures[14]));
    QVERIFY(recorder.pictures[14] != pixelsOf(photo));
    QCOMPARE(recorder.pictures.back(), pixelsOf(photo));
}

void PreviewTest::dimensionsFollowTheRotation_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("dimensions");
    QTest::newRow("as stored") << QStringList() << QString::fromUtf8("1024 x 768 像素");
    QTest::newRow("-90") << QStringList{"SpeedButton1"} << QString::fromUtf8("768 x 1024 像素");
    QTest::newRow("90") << QStringList{"SpeedButton2"} << QString::fromUtf8("768 x 1024 像素");
    QTest::newRow("180") << QStringList{"SpeedButton3"} << QString::fromUtf8("1024 x 768 像素");
    QTest::newRow("-90 then 90 gives 0")
        << QStringList{"SpeedButton1", "SpeedButton2"} << QString::fromUtf8("1024 x 768 像素");
}

void PreviewTest::dimensionsFollowTheRotation()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, dimensions);
    Files files;
    Window w;
    w.addPhotos({files.photo("wide.bmp", 1024, 768)});
    QCOMPARE(w.row("ListView1", 0).at(1), QString()); // not previewed yet
    w.clickRow("ListView1", 0);
    for (const QString& button : buttons)
        w.click(qPrintable(button));
    QCOMPARE(w.row("ListView1", 0).at(1), dimensions);
    // The picture shown turns with the photo. It is loaded shrunk to twice its fitted size in
    // the preview's area, so it has the photo's proportions to within the fitted size's
    // rounding, doubled, rather than the photo's size.
    const QSize shown(w.form->preview().photoShow().ShownPicture().width(),
                      w.form->preview().photoShow().ShownPicture().height());
    const QStringList sides = dimensions.section(QString::fromUtf8(" 像素"), 0, 0).split(" x ");
    QCOMPARE(sides.size(), 2);
    const double photoWidth = sides[0].toDouble(), photoHeight = sides[1].toDouble();
    QVERIFY2(shown.width() <= photoWidth && shown.height() <= photoHeight,
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
    QVERIFY2(std::abs(shown.width() * photoHeight / photoWidth - shown.height()) <= 2.0,
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
}

void PreviewTest::smallPhotoIsEnlargedToFit()
{
    Files files;
    Window w;
    w.addPhotos({files.photo("small.png", 100, 80), files.photo("tall.png", 60, 120)});
    w.clickRow("ListView1", 0);
    auto& show = w.form->preview().photoShow();
    // Fitted into 165 x 133: 165 x 132 at the top, the odd row of the difference below it.
    QCOMPARE(show.PictureRect(), QRect(0, 0, 165, 132));
    w.clickRow("ListView1", 1);
    // 60 x 120 into 165 x 133: 67 x 133 (MulDiv rounds 66.5 up), centred with the odd
    // column on the right.
    QCOMPARE(show.PictureRect(), QRect(49, 0, 67, 133));
    // What the area paints there is the photo, enlarged.
    const QImage area = show.grab().toImage();
    const QRgb middle = area.pixel(show.PictureRect().center());
    QVERIFY(qRed(middle) + qGreen(middle) + qBlue(middle) > 0);
    QCOMPARE(area.pixel(10, 60), QColor(Qt::black).rgb());
}

void PreviewTest::clearedBoxChangesNothing()
{
    Files files;
    Window w;
    w.addPhotos({files.photo("a.png", 40, 30), files.photo("b.png", 30, 40)});
    w.clickRow("ListView1", 0);
    auto& show = w.form->preview().photoShow();
    const effects::FrameBitmap before = show.ShownPicture();

    w.click("chkPreview"); // cleared: the area goes bare
    QVERIFY(!w.find<QCheckBox>("chkPreview")->isChecked());
    QVERIFY(!show.Showing());
    w.clickRow("ListView1", 1);
    w.click("SpeedButton2");
    QVERIFY(!show.Showing());
    QCOMPARE(w.row("ListView1", 1).at(1), QString()); // the size is not measured
    QCOMPARE(w.row("ListView1", 1).at(3), QStringLiteral("90")); // but the turn is made

    w.click("chkPreview"); // ticked again: nothing is shown until the next click
    QVERIFY(!show.Showing());
    w.clickRow("ListView1", 1);
    QCOMPARE(w.row("ListView1", 1).at(1), QString::fromUtf8("40 x 30 像素"));
    QVERIFY(show.ShownPicture() != before);
}

void PreviewTest::clickBesideTheRowsClearsTheArea()
{
    Files files;
    Window w;
    w.addPhotos({files.photo("a.png", 40, 30)});
    w.clickRow("ListView1", 0);
    QVERIFY(w.form->preview().photoShow().Showing());
    w.clickRow("ListView1", -1);
    QCOMPARE(w.find<app::ListView>("ListView1")->selectedRow(), -1);
    QVERIFY(!w.form->preview().photoShow().Showing());
}

void PreviewTest::missingFileIsIgnoredSilently()
{
    Files files;
    const QString doomed = files.photo("doomed.png", 30, 30);
    Window w;
    w.addPhotos({files.photo("a.png", 40, 30), doomed});
    w.clickRow("ListView1", 0);
    const effects::FrameBitmap shown = w.form->preview().photoShow().ShownPicture();
    QVERIFY(QFile::remove(doomed));
    w.clickRow("ListView1", 1);
    QCOMPARE(w.form->preview().photoShow().ShownPicture(), shown);
    QVERIFY(w.form->preview().photoShow().Showing());
    QCOMPARE(w.row("ListView1", 1).at(1), QString());
    QCOMPARE(w.dialogs->shown(), FakeDialogs().shown());
}

void PreviewTest::damagedPhotoIsReportedAndChangesNothing()
{
    Files files;
    Window w;
    // A JPEG start marker and then nothing of a JPEG; a GIF header under a PNG name.
    const QString broken = files.bytes("broken.jpg", QByteArray("\xFF\xD8\xFF\xE0 not really"));
    const QString misnamed = files.bytes("picture.png", QByteArray("GIF89a but named png"));
    w.addPhotos({files.photo("good.png", 40, 30), broken, misnamed});
    w.clickRow("ListView1", 0);
    const effects::FrameBitmap shown = w.form->preview().photoShow().ShownPicture();

    w.clickRow("ListView1", 1);
    QCOMPARE(w.dialogs->errors.size(), 1);
    QVERIFY2(w.dialogs->errors.back().contains("broken.jpg"), qPrintable(w.dialogs->shown()));
    w.clickRow("ListView1", 2);
    QCOMPARE(w.dialogs->errors.size(), 2);
    QVERIFY2(w.dialogs->errors.back().contains("picture.png"), qPrintable(w.dialogs->shown()));
    QCOMPARE(w.row("ListView1", 1).at(1), QString());
    QCOMPARE(w.row("ListView1", 2).at(1), QString());
    QCOMPARE(w.form->preview().photoShow().ShownPicture(), shown);

    // The window stays usable: the good photo previews again.
    w.clickRow("ListView1", 0);
    QCOMPARE(w.dialogs->errors.size(), 2);
    QCOMPARE(w.row("ListView1", 0).at(1), QString::fromUtf8("40 x 30 像素"));
    QVERIFY(!w.form->preview().photoShow().Busy());
}

void PreviewTest::rotateShowsTheTurnedPhotoAgain()
{
    Files files;
    Window w;
    auto& show = w.form->preview().photoShow();
    StageRecorder recorder(show);
    w.addPhotos({files.photo("r.png", 40, 20)});
    w.clickRow("ListView1", 0);
    w.click("SpeedButton3"); // 180
    QCOMPARE(recorder.stages.size(), 20);
    const effects::FrameBitmap upsideDown = show.ShownPicture();
    QCOMPARE(upsideDown.width(), 40);
    QCOMPARE(upsideDown.pixel(0, 0), pixelsOf(files.path("r.png")).pixel(39, 19));
    w.click("SpeedButton3"); // 180 cannot turn further: no new show
    QCOMPARE(recorder.stages.size(), 20);
    w.click("SpeedButton1"); // 90: a new show of the photo on its side
    QCOMPARE(recorder.stages.size(), 30);
    QCOMPARE(show.ShownPicture().width(), 20);
}

void PreviewTest::clickDuringAShowKeepsTheShowGoing()
{
    Files files;
    const QString first = files.photo("first.png", 48, 36, 0x204080);
    const QString second = files.photo("second.png", 36, 48, 0x802040);
    Window w;
    auto& show = w.form->preview().photoShow();
    w.addPhotos({first, second});
    bool clicked = false;
    QObject::connect(&show, &app::TPhotoShow::stageShown, &show, [&](int progress) {
        if (progress == 30 && !clicked) {
            clicked = true;
            w.clickRow("ListView1", 1); // handled between two stages of the running show
            QVERIFY(show.Busy());
            QCOMPARE(w.row("ListView1", 1).at(1), QString::fromUtf8("36 x 48 像素"));
        }
    });
    w.clickRow("ListView1", 0);
    QVERIFY(clicked);
    QVERIFY(!show.Busy());
    // The running show ended with the first photo, which stays shown.
    QCOMPARE(show.ShownPicture(), pixelsOf(first));
    // The second photo waits as the next picture; the next click shows it.
    QVERIFY(!show.Empty());
    w.clickRow("ListView1", 1);
    QCOMPARE(show.ShownPicture(), pixelsOf(second));
}

void PreviewTest::previewControlRefusesWhileBusy()
{
    QWidget host;
    app::TPhotoShow show(&host);
    host.show();
    QVERIFY(!show.Busy());
    show.Execute(); // nothing assigned: refused
    QVERIFY(!show.Showing());

    effects::FrameBitmap red(20, 10, 0xFF0000), green(20, 10, 0x00FF00);
    show.Assign(red);
    int stages = 0;
    QObject::connect(&show, &app::TPhotoShow::stageShown, &show, [&](int progress) {
        ++stages;
        if (progress == 50) {
            show.Clear(); // refused while busy
            QVERIFY(show.Showing());
            show.Assign(green);
            show.Execute(); // refused while busy
        }
    });
    show.settings().Style = 1;
    show.Execute();
    QCOMPARE(stages, 10);
    QCOMPARE(show.ShownPicture(), red);

    // Without a clear, the next show starts from what the area showed: with no effect, the
    // red picture stays until the last stage.
    show.settings().Style = 0;
    QObject::disconnect(&show, &app::TPhotoShow::stageShown, nullptr, nullptr);
    std::vector<effects::FrameBitmap> pictures;
    QObject::connect(&show, &app::TPhotoShow::stageShown, &show,
                     [&](int) { pictures.push_back(show.ShownPicture()); });
    show.Execute();
    QCOMPARE(pictures.size(), size_t(10));
    QCOMPARE(pictures.front(), red);
    QCOMPARE(pictures.back(), green);
    show.Clear();
    QVERIFY(!show.Showing());
}

void PreviewTest::veryLargePhotoIsAnimatedFromAReducedCopy()
{
    effects::FrameBitmap pixels(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            pixels.setPixel(x, y, effects::Bgr(uint8_t(x), uint8_t(y), 0));
    const imaging::Photo photo(imaging::PhotoType::Png, pixels);
    QCOMPARE(app::ShowPicture(photo, 120000), pixels); // within the limit: the photo itself
    const effects::FrameBitmap reduced = app::ShowPicture(photo, 30000);
    QCOMPARE(reduced.width(), 200);
    QCOMPARE(reduced.height(), 150);
    // An average of the photo's pixels there, not a blank picture.
    QVERIFY(std::abs(int((reduced.pixel(100, 75) >> 16) & 0xFF) - 200) <= 2);
    QCOMPARE(app::DimensionsTextOf(photo), std::string("400 x 300 像素"));
}

namespace {

// The longest pause between the ticks of a 5 ms timer while `until` is false, in ms.
qint64 longestGap(const std::function<bool()>& until)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start();
    static_cast<void>(QTest::qWaitFor(until, 60000)); // the caller checks what it waited for
    return std::max(longest, clock.elapsed() - last);
}

} // namespace

void PreviewTest::photoLoadsOffTheWindowThreadAndTheWindowKeepsAnswering()
{
    Files files;
    const QString big = files.photo("big.jpg", 6000, 4000); // 24 megapixels
    Window w;
    app::PreviewPanel& preview = w.form->preview();
    QThread* loadThread = nullptr;
    imaging::FitTarget asked;
    preview.setPhotoLoader([&](const std::string& path, imaging::FitTarget target) {
        loadThread = QThread::currentThread();
        asked = target;
        return imaging::ReadPhoto(path, target);
    });
    w.addPhotos({big});
    auto* view = w.find<app::ListView>("ListView1");
    view->showSelectedRow(0);
    w.form->photoPage().ListView1Click();
    // The click has returned before the photo is there; the event loop brings it.
    QVERIFY(preview.Loading());
    QCOMPARE(w.row("ListView1", 0).at(1), QString());
    bool shown = false;
    QObject::connect(&preview.photoShow(), &app::TPhotoShow::stageShown, &preview,
                     [&](int progress) { shown = shown || progress == 100; });
    const qint64 gap = longestGap([&] { return shown; });
    QVERIFY(shown);
    QVERIFY(loadThread && loadThread != QThread::currentThread());
    // Decoded for the area: a reduced picture, with the photo's own size in the list.
    QCOMPARE(asked.width, preview.photoShow().width());
    QCOMPARE(asked.height, preview.photoShow().height());
    QVERIFY(preview.photoShow().ShownPicture().width() < 6000);
    QCOMPARE(w.row("ListView1", 0).at(1), QString::fromUtf8("6000 x 4000 像素"));

    // The same photo read and shown on the window's thread at full size, as a measure.
    QElapsedTimer full;
    full.start();
    app::TPhotoShow show(nullptr);
    show.Assign(app::ShowPicture(imaging::ReadPhoto(big.toStdString())));
    const qint64 fullLoad = full.elapsed();
    show.Execute();
    qInfo("24 MP preview: longest event-loop gap %lld ms off the window's thread; reading it "
          "on the window's thread blocks for %lld ms, its show at full size %lld ms in all",
          gap, fullLoad, full.elapsed());
}

void PreviewTest::newerClickSupersedesAnOlderLoad()
{
    Files files;
    const QString first = files.photo("first.png", 40, 30, 0x204080);
    const QString second = files.photo("second.png", 30, 40, 0x802040);
    Window w;
    app::PreviewPanel& preview = w.form->preview();
    QSemaphore release;
    bool holdFirst = true;
    preview.setPhotoLoader([&](const std::string& path, imaging::FitTarget target) {
        if (holdFirst && QString::fromStdString(path) == first)
            release.acquire(); // held until the second click has been made
        return imaging::ReadPhoto(path, target);
    });
    w.addPhotos({first, second});
    auto* view = w.find<app::ListView>("ListView1");
    view->showSelectedRow(0);
    w.form->photoPage().ListView1Click();
    QVERIFY(preview.Loading());
    view->showSelectedRow(1);
    w.form->photoPage().ListView1Click();
    release.release();
    w.waitForPreview();
    QTest::qWait(100); // the first load's late result, were it shown, would arrive now
    QCOMPARE(preview.photoShow().ShownPicture(), pixelsOf(second));
    QCOMPARE(w.row("ListView1", 0).at(1), QString()); // the superseded load wrote nothing
    QCOMPARE(w.row("ListView1", 1).at(1), QString::fromUtf8("30 x 40 像素"));

    // Clearing the box supersedes a load as well.
    holdFirst = true;
    view->showSelectedRow(0);
    w.form->photoPage().ListView1Click();
    QVERIFY(preview.Loading());
    w.click("chkPreview");
    QVERIFY(!preview.Loading());
    release.release();
    QTest::qWait(100);
    QCOMPARE(w.row("ListView1", 0).at(1), QString());
    QVERIFY(!preview.photoShow().Showing());
}

VELTRANO_APP_TEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
