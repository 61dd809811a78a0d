/*
 * Implements the fakes and helpers that the widget tests share. FakeDialogs and FakePlayer record
 * every call in order in public lists. The dialogs answer from queues that the test fills, and
 * takeFront gives a cancel-like default when a queue is empty. Window builds a main window over
 * these fakes, or over a given player layer, and shows it. Its click helpers bring up the page
 * holding a control, click it as the mouse would and wait for the preview load to end. Files
 * writes photos, raw bytes and tones into its temporary folder.
 */
#include "AppTestSupport.h"

#include "app/PreviewPanel.h"

#include "support/ToneFile.h"

#include "app/ListView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace app_tests {

namespace {

// Hands out the oldest queued answer. An empty queue gives cancelled instead, the answer of a user
// who closed the dialog.
template <class T>
T takeFront(std::deque<T>& queue, T cancelled)
{
    if (queue.empty())
        return cancelled;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

// Makes the page holding the widget the current page, so that it can be clicked.
void showPageOf(QWidget* widget)
{
    // Walks up from the widget, and at each level looks for any ancestor tab widget that has that
    // level's widget as a page. Only the first such page found, the one nearest the widget, is
    // made current before the function returns.
    for (QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                if (tabs->indexOf(w) >= 0) {
                    tabs->setCurrentWidget(w);
                    return;
                }
            }
        }
    }
}

// A fixed pattern of rising bars, drawn in place of the player layer's levels.
void drawTestBars(uint32_t* pixels, int stride)
{
    // Fills a 133 × 55 area, with stride counted in pixels. Every fourth column (x % 4 == 3) stays
    // empty, and a column is lit below 55 - x * 55 / 133: at x = 0 nothing is lit, and at x = 132
    // rows 2 to 54 are.
    for (int y = 0; y < 55; ++y) {
        for (int x = 0; x < 133; ++x)
            pixels[y * stride + x] = (x % 4 != 3 && y > 55 - (x * 55) / 133) ? 0x00ff00u : 0u;
    }
}

} // namespace

QStringList FakeDialogs::openFiles(const app::FileDialogRequest& request)
{
    fileRequests.push_back(request);
    // The request is recorded even when no answer is queued, so a test can check what the dialog
    // asked for.
    return takeFront(openFilesAnswers, QStringList());
}

QString FakeDialogs::openFile(const app::FileDialogRequest& request)
{
    fileRequests.push_back(request);
    return takeFront(openFileAnswers, QString());
}

QString FakeDialogs::saveFile(const app::FileDialogRequest& request)
{
    fileRequests.push_back(request);
    return takeFront(saveFileAnswers, QString());
}

app::Answer FakeDialogs::askYesNoCancel(const QString& text)
{
    // Unlike the messages below, a question does not run onMessage.
    questions.push_back(text);
    return takeFront(questionAnswers, app::Answer::Cancel);
}

void FakeDialogs::warn(const QString& text)
{
    warnings.push_back(text);
    if (onMessage)
        onMessage();
}

void FakeDialogs::inform(const QString& text)
{
    messages.push_back(text);
    if (onMessage)
        onMessage();
}

bool FakeDialogs::informWithChoice(const QString& text, const QString& choice)
{
    choices.push_back(choice);
    // The choice is recorded first. The text then goes through inform, so it lands in messages and
    // runs onMessage.
    inform(text);
    return takeFront(choiceAnswers, false);
}

void FakeDialogs::showError(const QString& text)
{
    errors.push_back(text);
    if (onMessage)
        onMessage();
}

bool FakeDialogs::openUrl(const QUrl& url)
{
    openedUrls.push_back(url);
    return desktopOpensUrls;
}

QString FakeDialogs::shown() const
{
    return QStringLiteral("questions: [%1] warnings: [%2] messages: [%3] errors: [%4]")
        .arg(questions.join(QLatin1String(" | ")), warnings.join(QLatin1String(" | ")),
             messages.join(QLatin1String(" | ")), errors.join(QLatin1String(" | ")));
}

bool FakePlayer::init(int width, int height, int bands)
{
    calls.push_back(QStringLiteral("init %1x%2/%3").arg(width).arg(height).arg(bands));
    return true;
}

bool FakePlayer::getInfo(const std::string&, int* sampleRate, int* seconds)
{
    // Reports nothing about any file: each output that is given is set to zero, and the call
    // returns false.
    if (sampleRate)
        *sampleRate = 0;
    if (seconds)
        *seconds = 0;
    return false;
}

bool FakePlayer::play(const std::string& path)
{
    calls.push_back(QStringLiteral("play ") + QString::fromStdString(path));
    return true;
}

void FakePlayer::stop()
{
    calls.push_back(QStringLiteral("stop"));
}

void FakePlayer::pause()
{
    calls.push_back(QStringLiteral("pause"));
}

void FakePlayer::resume()
{
    calls.push_back(QStringLiteral("resume"));
}

Window::Window(app::LevelsView::DrawLevels drawLevels, audio::PlayerLibrary* realPlayer)
{
    app::MainFormServices services;
    auto fake = std::make_unique<FakeDialogs>();
    // A raw pointer is kept before ownership moves to the services and then to the form. It stays
    // valid only while form lives.
    dialogs = fake.get();
    services.dialogs = std::move(fake);
    // Without a real player layer, the window drives this Window's own FakePlayer.
    services.player = realPlayer ? realPlayer : &player;
    services.drawLevels = drawLevels ? std::move(drawLevels) : drawTestBars;
    services.programFolder = programFolder.path();
    form = std::make_unique<app::TMainForm>(std::move(services));
    // The about form is made after the main form, with the main form's dialogs, and is handed to
    // it; it stays hidden.
    about = std::make_unique<app::TAboutForm>(form->dialogs(), form.get(), programFolder.path());
    form->setAboutForm(about.get());
    form->show();
    // Only a warning: a window that was never exposed still lets the test go on.
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("the main window was not exposed");
}

// Members are destroyed in reverse order of declaration: about, then form, then programFolder and
// player. So the form never outlives its player or its program folder.
Window::~Window() = default;

QAction* Window::action(const char* name) const
{
    return form->findChild<QAction*>(QString::fromLatin1(name));
}

void Window::click(const char* name) const
{
    auto* button = find<QAbstractButton>(name);
    if (!button) {
        // qFail only records the failure; the return keeps the click from using a null button.
        QTest::qFail(qPrintable(QStringLiteral("no button ") + QLatin1String(name)), __FILE__,
                     __LINE__);
        return;
    }
    showPageOf(button);
    // Check boxes and option buttons take clicks on their indicator and caption only.
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // For check boxes and option buttons, a point 8 px in from the left edge at mid-height lands
    // on the indicator. Other buttons take the click at their centre.
    const QPoint at = indicator ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    waitForPreview();
}

void Window::waitForPreview() const
{
    const app::PreviewPanel& preview = form->preview();
    // qWaitFor keeps the event loop running while it polls, for up to 20 s.
    if (!QTest::qWaitFor([&] { return !preview.Loading(); }, 20000))
        QTest::qFail("the photo preview's load did not end", __FILE__, __LINE__);
}

void Window::addPhotos(const QStringList& paths) const
{
    // The paths are queued before the click, because the add button asks for files through
    // openFiles.
    dialogs->openFilesAnswers.push_back(paths);
    click("btnPhotoADD");
}

void Window::addMusic(const QStringList& paths) const
{
    dialogs->openFilesAnswers.push_back(paths);
    click("btnMusicADD");
}

void Window::clickRow(const char* listName, int row) const
{
    auto* view = find<app::ListView>(listName);
    showPageOf(view);
    QPoint point;
    if (row >= 0) {
        point = view->visualRect(view->model()->index(row, 0)).center();
    } else {
        // A point 10 px in from the left and 5 px above the viewport's bottom, which is taken to
        // lie below the last row.
        point = QPoint(10, view->viewport()->height() - 5);
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    waitForPreview();
}

QString Window::text(const char* name) const
{
    QObject* object = form->findChild<QObject*>(QString::fromLatin1(name));
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    // An unknown name gives a text that names it, so a comparison fails with a readable message
    // rather than a crash.
    return QStringLiteral("<no text control %1>").arg(QLatin1String(name));
}

QStringList Window::row(const char* listName, int row) const
{
    auto* view = find<app::ListView>(listName);
    QStringList texts;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        texts.push_back(view->model()->index(row, column).data().toString());
    return texts;
}

QString Files::photo(const QString& name, int width, int height, QRgb tint) const
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Red rises with x and green with y, each averaged with the tint. max(1, ...) keeps a
            // width or height of 1 from dividing by zero. For a width of 320 and a tint whose red
            // is 0x20, x = 319 gives (32 + 255) / 2 = 143.
            line[x] = qRgb((qRed(tint) + x * 255 / std::max(1, width - 1)) / 2,
                           (qGreen(tint) + y * 255 / std::max(1, height - 1)) / 2, qBlue(tint));
        }
    }
    const QString file = path(name);
    // No format is passed, so Qt picks it from the file name. 95 is the quality that lossy formats
    // such as JPEG use.
    if (!image.save(file, nullptr, 95))
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

QString Files::bytes(const QString& name, const QByteArray& content) const
{
    const QString file = path(name);
    QFile out(file);
    // A short write fails just as a failed open does. qFatal ends the whole test program.
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

QString Files::tone(const QString& name, double seconds) const
{
    const QString file = path(name);
    // The last argument is true only for names ending in .mp3, in any case.
    testing_helpers::WriteTone(file.toStdString(), seconds,
                               name.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive));
    return file;
}

} // namespace app_tests
