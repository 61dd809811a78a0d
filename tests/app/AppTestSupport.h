#pragma once

// What the widget tests share: a main window whose dialogs and player layer are recording
// fakes, photo and music files made in a temporary folder, and small driving helpers.

#include "app/AboutBox.h"
#include "app/Application.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"

#include "audio/PlayerLibrary.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app_tests {

// Answers the window's dialogs from queues the test fills and records everything shown. An
// empty queue answers as the user who cancels.
class FakeDialogs : public app::Dialogs {
public:
    std::deque<QStringList> openFilesAnswers;
    std::deque<QString> openFileAnswers;
    std::deque<QString> saveFileAnswers;
    std::deque<app::Answer> questionAnswers;
    std::deque<bool> choiceAnswers; // the check box of a message; empty: left unticked

    std::vector<app::FileDialogRequest> fileRequests;
    QStringList questions;
    QStringList warnings;
    QStringList messages; // with the messages that offer a check box
    QStringList choices; // the check boxes offered, in order
    QStringList errors;
    std::vector<QUrl> openedUrls; // every address handed to the desktop
    bool desktopOpensUrls = true; // false: as on a desktop without a handler
    // Runs when a message or an error is shown (to look at the window at that moment).
    std::function<void()> onMessage;

    QStringList openFiles(const app::FileDialogRequest& request) override;
    QString openFile(const app::FileDialogRequest& request) override;
    QString saveFile(const app::FileDialogRequest& request) override;
    app::Answer askYesNoCancel(const QString& text) override;
    void warn(const QString& text) override;
    void inform(const QString& text) override;
    bool informWithChoice(const QString& text, const QString& choice) override;
    void showError(const QString& text) override;
    bool openUrl(const QUrl& url) override;

    // Everything shown to the user so far, for failure messages.
    QString shown() const;
};

// Records the player layer's calls in order: "init 133x55/32", "play <path>", "stop",
// "pause", "resume".
class FakePlayer : public audio::PlayerLibrary {
public:
    QStringList calls;

    bool init(int width, int height, int bands) override;
    bool getInfo(const std::string& path, int* sampleRate, int* seconds) override;
    bool play(const std::string& path) override;
    void stop() override;
    void pause() override;
    void resume() override;
};

// A main window over fakes, with the program folder in a temporary folder of its own.
struct Window {
    // drawLevels: what Panel15 draws; by default a fixed pattern of bars.
    explicit Window(app::LevelsView::DrawLevels drawLevels = {},
                    audio::PlayerLibrary* player = nullptr);
    ~Window();

    FakeDialogs* dialogs = nullptr; // owned by the window
    FakePlayer player;
    QTemporaryDir programFolder;
    std::unique_ptr<app::TMainForm> form;
    std::unique_ptr<app::TAboutForm> about; // hidden, as at start-up; goes before the form

    template <class T = QWidget>
    T* find(const char* name) const
    {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    QAction* action(const char* name) const;
    // Clicks the button of that name, as the mouse would.
    void click(const char* name) const;
    // Adds files through the add button of a page, as the dialog returns them.
    void addPhotos(const QStringList& paths) const;
    void addMusic(const QStringList& paths) const;
    // Selects a row of a list view (-1: clicks beside the rows) and clicks it.
    void clickRow(const char* listName, int row) const;
    // Lets the event loop run until the photo preview's load has ended (it runs on a worker
    // thread); click and clickRow wait so, as a user waits to see the photo.
    void waitForPreview() const;
    // The text of a label, line edit or button.
    QString text(const char* name) const;
    // The texts of one row of a list view, column by column.
    QStringList row(const char* listName, int row) const;
};

// A folder of test files, removed at the end.
class Files {
public:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // A photo of the given size (format by extension: png, bmp, jpg): a gradient over the
    // tint, so that every part of it differs.
    QString photo(const QString& name, int width, int height, QRgb tint = 0x3060c0) const;
    // A file of the given bytes.
    QString bytes(const QString& name, const QByteArray& content) const;
    // A sine tone of the given length, WAV or MP3 by extension.
    QString tone(const QString& name, double seconds) const;

private:
    QTemporaryDir dir_;
};

// The application object of the program (style, font, error report) for a test executable.
#define VELTRANO_APP_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        app::Application application(argc, argv);                                                  \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

} // namespace app_tests
