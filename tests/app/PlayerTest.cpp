// The audition player of the music page: what the buttons and row clicks ask of the player
// layer, the now-playing strip, and the level bars of Panel15, with a recording fake and
// with the real player layer on SDL's dummy audio driver.

#include "AppTestSupport.h"

#include "app/LevelsView.h"
#include "app/MusicPage.h"
#include "app/PlayerPanel.h"

#include "external/pvmp3/PvMp3.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSpinBox>

using namespace app_tests;

namespace {

int litPixels(const QImage& picture)
{
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            lit += (picture.pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
    }
    return lit;
}

} // namespace

class PlayerTest : public QObject {
    Q_OBJECT

private slots:
    void auditionFollowsTheButtons();
    void editingTheListLeavesPlaybackAlone();
    void levelsAreDrawnWhileMusicPlays();
    void realPlayerShowsTheSound();
    void stripStaysReadableWhileThePageIsDisabled();
};

void PlayerTest::auditionFollowsTheButtons()
{
    Files files;
    const QString a = files.tone("a.wav", 1.0), b = files.tone("b.mp3", 1.0);
    const QString gone = files.tone("gone.wav", 1.0);
    Window w;
    w.addMusic({a, b, gone});
    QVERIFY(QFile::remove(gone));
    const auto& player = w.form->musicPage().Player().player();

    // Each step: what the user does, the player layer's calls it makes, the strip after it.
    const struct {
        const char* action; // a button, or "row N"
        QStringList calls;
        const char* strip;
        bool playing;
        bool paused;
    } steps[] = {
        {"btnPlay", {}, "", false, false}, // nothing selected
        {"row 0", {}, "a.wav", false, false},
        {"row 1", {}, "b.mp3", false, false},
        {"row 0", {}, "a.wav", false, false},
        {"btnPlay", {"stop", "play " + a}, "a.wav", true, false},
        {"btnPause", {"pause"}, "a.wav", true, true},
        {"row 1", {}, "a.wav", true, true}, // the strip does not follow while playing
        {"btnPlay", {"resume"}, "a.wav", true, false}, // the halted file goes on
        {"btnPlay", {"stop", "play " + b}, "b.mp3", true, false}, // the selected one anew
        {"btnStop", {"stop"}, "b.mp3", false, false},
        {"row 0", {}, "a.wav", false, false},
        {"btnPause", {"pause"}, "a.wav", false, true},
        {"btnPlay", {"resume"}, "a.wav", true, false}, // nothing new is started
        {"btnStop", {"stop"}, "a.wav", false, false},
        {"row 2", {}, "gone.wav", false, false},
        {"btnPlay", {}, "gone.wav", false, false}, // its file has gone
    };
    qsizetype done = w.player.calls.size();
    for (const auto& step : steps) {
        const QString action = QString::fromLatin1(step.action);
        if (action.startsWith("row "))
            w.clickRow("ListView2", action.mid(4).toInt());
        else
            w.click(step.action);
        QCOMPARE(w.player.calls.mid(done), step.calls);
        done = w.player.calls.size();
        QCOMPARE(w.find<QLabel>("Panel14")->toolTip(), QString::fromLatin1(step.strip));
        QCOMPARE(player.Playing(), step.playing);
        QCOMPARE(player.Paused(), step.paused);
        QCOMPARE(w.find<app::LevelsView>("Panel15")->running(), step.playing || step.paused);
    }
}

void PlayerTest::editingTheListLeavesPlaybackAlone()
{
    Files files;
    const QString a = files.tone("a.wav", 1.0), b = files.tone("b.wav", 1.0);
    Window w;
    w.addMusic({a, b});
    w.clickRow("ListView2", 0);
    w.click("btnPlay");
    const QStringList calls = w.player.calls;

    w.clickRow("ListView2", 1);
    w.click("btnMusicUP");
    w.click("btnMusicREM");
    w.click("btnMusicClear");
    w.action("M_NewProject")->trigger();
    // A conversion disables the player with the page and leaves the music playing.
    w.addPhotos({files.photo("p.png", 32, 24)});
    w.find<QSpinBox>("edtShowTime")->setValue(1);
    w.dialogs->saveFileAnswers = {files.path("out.mpg")};
    w.click("SpeedButton18");
    bool playerDisabled = false;
    QObject::connect(&w.form->conversion(), &app::ConversionController::frameShown, w.form.get(),
                     [&](int frame, int) {
                         if (frame == 0)
                             playerDisabled = !w.find("btnPlay")->isEnabled()
                                 && !w.find("btnStop")->isEnabled();
                     });
    w.click("btnStartConvert");
    QVERIFY(playerDisabled);

    QCOMPARE(w.player.calls, calls);
    QVERIFY(w.form->musicPage().Player().player().Playing());
    QCOMPARE(w.find<QLabel>("Panel14")->toolTip(), QStringLiteral("a.wav"));
    QVERIFY(w.find("btnPlay")->isEnabled());
}

void PlayerTest::levelsAreDrawnWhileMusicPlays()
{
    Files files;
    int draws = 0;
    Window w([&](uint32_t* pixels, int stride) {
        ++draws;
        for (int y = 0; y < 55; ++y) {
            for (int x = 0; x < 133; ++x)
                pixels[y * stride + x] = y >= 55 - draws % 55 ? 0x00ff00u : 0u;
        }
    });
    auto* levels = w.find<app::LevelsView>("Panel15");
    QCOMPARE(litPixels(levels->picture()), 0);
    w.addMusic({files.tone("a.wav", 1.0)});
    w.clickRow("ListView2", 0);
    w.click("btnPlay");
    QVERIFY(levels->running());
    // The area is redrawn again and again while the music plays.
    QTRY_VERIFY_WITH_TIMEOUT(draws >= 5, 20000);
    QVERIFY(litPixels(levels->picture()) > 0);
    w.click("btnStop");
    QVERIFY(!levels->running());
    const int afterStop = draws;
    QTest::qWait(200);
    QCOMPARE(draws, afterStop);
}

void PlayerTest::realPlayerShowsTheSound()
{
    Files files;
    const QString tone = files.tone("tone.mp3", 4.0);
    Window w([](uint32_t* pixels, int stride) { pvDrawVisual(pixels, stride); },
             &audio::PvMp3Library());
    auto* levels = w.find<app::LevelsView>("Panel15");
    w.addMusic({tone});
    QCOMPARE(w.row("ListView2", 0).at(3), QStringLiteral("00:00:04"));
    w.clickRow("ListView2", 0);
    w.click("btnPlay");
    // The tone lights bars as the dummy device consumes it.
    QTRY_VERIFY_WITH_TIMEOUT(litPixels(levels->picture()) > 20, 20000);
    w.click("btnStop");
    // After the stop every level is zero: the last drawing is black.
    QCOMPARE(litPixels(levels->picture()), 0);
}

VELTRANO_APP_TEST_MAIN(PlayerTest)
void PlayerTest::stripStaysReadableWhileThePageIsDisabled()
{
    Files files;
    Window w;
    w.addMusic({files.tone("strip.wav", 1.0)});
    w.clickRow("ListView2", 0);
    auto* strip = w.find<QLabel>("Panel14");
    QCOMPARE(strip->text(), QStringLiteral("strip.wav"));
    // The darkest pixel of the strip: its text.
    const auto darkest = [strip] {
        const QImage image = strip->grab().toImage();
        int least = 255 * 3;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                least = std::min(least, qRed(pixel) + qGreen(pixel) + qBlue(pixel));
            }
        return least;
    };
    const int enabled = darkest();
    w.find<QWidget>("PageControl1")->setEnabled(false); // as during a conversion
    QVERIFY(!strip->isEnabled());
    const int disabled = darkest();
    QVERIFY2(disabled < 3 * 96, qPrintable(QString::number(disabled)));
    QVERIFY2(std::abs(disabled - enabled) < 3 * 24,
             qPrintable(QStringLiteral("%1 against %2").arg(disabled).arg(enabled)));
}

#include "PlayerTest.moc"
