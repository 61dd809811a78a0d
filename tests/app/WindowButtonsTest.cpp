// The title bar buttons of the two fixed-size windows on a real X display under Openbox:
// the main window can be minimised and closed, not maximised nor resized; the About box
// offers its close button alone. Also the window manager's name as the program reads it,
// and the About box's plain dialog type under any other manager.
//
// The test starts itself again under xvfb-run (a virtual display of its own, never the
// user's) and starts Openbox there with a configuration of its own (the title bar layout
// "NLIMC", Openbox's default). Skipped where xvfb-run, xauth or openbox is missing.

#include "AppTestSupport.h"

#include "app/WindowManagerName.h"
#include "app/X11Properties.h"

#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

using namespace app_tests;

namespace {

// Set in the test's own environment once it runs on its virtual display.
const char* const kOnOwnDisplay = "VELTRANO_TEST_OWN_DISPLAY";
QString skipReason;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* connection()
{
    return app::X11Connection();
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

QByteArrayList atomNames(xcb_window_t window, const char* property)
{
    QByteArrayList names;
    for (const uint32_t atom : app::X11Values(connection(), window, property, "ATOM"))
        names.push_back(app::X11AtomName(connection(), atom));
    return names;
}

std::vector<xcb_window_t> children(xcb_window_t window, xcb_window_t* parent = nullptr)
{
    ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection(), xcb_query_tree(connection(), window), nullptr),
        &std::free);
    if (!tree)
        return {};
    if (parent)
        *parent = tree->parent;
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return std::vector<xcb_window_t>(first, first + xcb_query_tree_children_length(tree.get()));
}

// The window's place in its parent; empty when it is not shown.
QRect shownGeometry(xcb_window_t window)
{
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection(),
                                        xcb_get_window_attributes(connection(), window), nullptr),
        &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return {};
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr),
        &std::free);
    return geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height) : QRect();
}

// The buttons shown right of the title on the frame Openbox put around client, left to
// right. Openbox reparents the client into its frame window; the frame's title bar is the
// frame's child with the most children (label, buttons, icon, resize edges), the label the
// widest of them, and each button a square window of its own.
std::vector<QRect> titleButtons(xcb_window_t client)
{
    xcb_window_t frame = 0;
    children(client, &frame);
    std::vector<xcb_window_t> titleParts;
    for (const xcb_window_t child : children(frame)) {
        std::vector<xcb_window_t> parts = children(child);
        if (parts.size() > titleParts.size())
            titleParts = std::move(parts);
    }
    std::vector<QRect> shown;
    for (const xcb_window_t part : titleParts) {
        const QRect place = shownGeometry(part);
        if (!place.isEmpty())
            shown.push_back(place);
    }
    const auto label = std::max_element(shown.begin(), shown.end(),
                                        [](QRect a, QRect b) { return a.width() < b.width(); });
    std::vector<QRect> buttons;
    for (const QRect& place : shown) {
        if (label != shown.end() && place.width() == place.height() && place.x() > label->right())
            buttons.push_back(place);
    }
    std::sort(buttons.begin(), buttons.end(), [](QRect a, QRect b) { return a.x() < b.x(); });
    return buttons;
}

// Announces a window manager of that name on the root window, as one that follows the
// desktop hints does (with selfPointing false: a leftover check window of a manager that
// has gone); an empty name removes the announcement.
class AnnouncedManager {
public:
    explicit AnnouncedManager(const QByteArray& name, bool selfPointing = true)
    {
        xcb_connection_t* c = connection();
        const uint32_t check = app::X11Atom(c, "_NET_SUPPORTING_WM_CHECK");
        if (name.isEmpty()) {
            xcb_delete_property(c, rootWindow(), check);
            xcb_flush(c);
            return;
        }
        window_ = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, rootWindow(), -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (selfPointing)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, check, XCB_ATOM_WINDOW, 32, 1,
                                &window_);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, app::X11Atom(c, "_NET_WM_NAME"),
                            app::X11Atom(c, "UTF8_STRING"), 8, static_cast<uint32_t>(name.size()),
                            name.constData());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, rootWindow(), check, XCB_ATOM_WINDOW, 32, 1,
                            &window_);
        xcb_flush(c);
    }
    ~AnnouncedManager()
    {
        xcb_connection_t* c = connection();
        xcb_delete_property(c, rootWindow(), app::X11Atom(c, "_NET_SUPPORTING_WM_CHECK"));
        if (window_)
            xcb_destroy_window(c, window_);
        xcb_flush(c);
    }
    AnnouncedManager(const AnnouncedManager&) = delete;
    AnnouncedManager& operator=(const AnnouncedManager&) = delete;

private:
    xcb_window_t window_ = 0;
};

// Openbox framed the window and shows it: it has put the frame's extents and the allowed
// actions on it, and mapped the frame.
bool managed(xcb_window_t window)
{
    return !app::X11Values(connection(), window, "_NET_FRAME_EXTENTS", "CARDINAL").empty()
        && !atomNames(window, "_NET_WM_ALLOWED_ACTIONS").isEmpty()
        && !shownGeometry(window).isEmpty();
}

// Asks the window manager to close the window, as its close button does.
void askToClose(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = app::X11Atom(connection(), "_NET_CLOSE_WINDOW");
    message.data.data32[1] = 2; // from a pager or the like: honoured whatever the time
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection());
}

// The Motif hints: five values, the first the flags (functions and decorations given: 3),
// the second the functions.
constexpr uint32_t kMwmFunctionsAndDecorations = 0x3;
constexpr uint32_t kMwmMinimize = 0x08;
constexpr uint32_t kMwmMaximize = 0x10;

} // namespace

class WindowButtonsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void readsTheAnnouncedWindowManager();
    void aboutBoxIsAPlainDialogUnderOtherManagers();
    void mainWindowMinimisesButNeitherMaximisesNorResizes();
    void aboutBoxOffersCloseAlone();

private:
    void startOpenbox();

    std::unique_ptr<QProcess> openbox_;
    QTemporaryFile config_;
    QTemporaryDir folder_;
};

void WindowButtonsTest::init()
{
    if (!skipReason.isEmpty())
        QSKIP(qPrintable(skipReason));
}

void WindowButtonsTest::cleanupTestCase()
{
    if (openbox_) {
        openbox_->terminate();
        openbox_->waitForFinished(5000);
    }
}

void WindowButtonsTest::startOpenbox()
{
    if (openbox_)
        return;
    QVERIFY(config_.open());
    config_.write("<?xml version=\"1.0\"?>\n"
                  "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                  "  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>\n"
                  "</openbox_config>\n");
    config_.flush();
    // Openbox loses a window mapped while it starts up: it runs the startup command once it
    // manages new windows, and the test waits for that.
    const QString ready = folder_.filePath(QStringLiteral("ready"));
    openbox_ = std::make_unique<QProcess>();
    openbox_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    openbox_->setStandardOutputFile(QProcess::nullDevice());
    openbox_->start(QStringLiteral("openbox"),
                    {QStringLiteral("--config-file"), config_.fileName(),
                     QStringLiteral("--startup"), QStringLiteral("touch '%1'").arg(ready)});
    QVERIFY2(openbox_->waitForStarted(5000), qPrintable(openbox_->errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready), 10000);
    QCOMPARE(app::RunningWindowManagerName(connection()), QStringLiteral("Openbox"));
}

void WindowButtonsTest::readsTheAnnouncedWindowManager()
{
    struct Case {
        const char* what;
        QByteArray announced;
        bool selfPointing;
        QString expected;
    };
    const Case cases[] = {
        {"none", "", true, ""},
        {"a manager", "Fakewm", true, "Fakewm"},
        {"a name in UTF-8", "窗口管理器", true, QString::fromUtf8("窗口管理器")},
        {"a leftover check window", "Gonewm", false, ""},
    };
    for (const Case& c : cases) {
        AnnouncedManager manager(c.announced, c.selfPointing);
        QVERIFY2(app::RunningWindowManagerName(connection()) == c.expected, c.what);
    }
    // A check window that no longer exists.
    {
        const uint32_t gone = xcb_generate_id(connection());
        AnnouncedManager none("");
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, rootWindow(),
                            app::X11Atom(connection(), "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW,
                            32, 1, &gone);
        QCOMPARE(app::RunningWindowManagerName(connection()), QString());
    }
    QCOMPARE(app::RunningWindowManagerName(nullptr), QString());
}

void WindowButtonsTest::aboutBoxIsAPlainDialogUnderOtherManagers()
{
    AnnouncedManager other("Fakewm");
    Window w;
    w.about->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.about.get()));
    const auto box = static_cast<xcb_window_t>(w.about->winId());
    const QByteArrayList types = atomNames(box, "_NET_WM_WINDOW_TYPE");
    QVERIFY(!types.isEmpty());
    QCOMPARE(types.front(), QByteArray("_NET_WM_WINDOW_TYPE_DIALOG"));
    QVERIFY(!types.contains("_NET_WM_WINDOW_TYPE_TOOLBAR"));
    const std::vector<uint32_t> motif
        = app::X11Values(connection(), box, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
    QCOMPARE(motif.size(), 5u);
    QCOMPARE(motif[0] & kMwmFunctionsAndDecorations, kMwmFunctionsAndDecorations);
    QCOMPARE(motif[1] & (kMwmMinimize | kMwmMaximize), 0u);
    w.about->hide();
}

void WindowButtonsTest::mainWindowMinimisesButNeitherMaximisesNorResizes()
{
    startOpenbox();
    if (QTest::currentTestFailed())
        return;
    Window w;
    const auto main = static_cast<xcb_window_t>(w.form->winId());
    QTRY_VERIFY_WITH_TIMEOUT(managed(main), 5000);

    // Openbox's own verdict on what the window allows.
    const QByteArrayList actions = atomNames(main, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* allowed :
         {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE"})
        QVERIFY2(actions.contains(allowed), allowed);
    for (const char* refused :
         {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        QVERIFY2(!actions.contains(refused), refused);
    // What the window asks for, which other managers follow; and it keeps the normal type.
    const std::vector<uint32_t> motif
        = app::X11Values(connection(), main, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
    QCOMPARE(motif.size(), 5u);
    QCOMPARE(motif[0] & kMwmFunctionsAndDecorations, kMwmFunctionsAndDecorations);
    QCOMPARE(motif[1] & (kMwmMinimize | kMwmMaximize), kMwmMinimize);
    QVERIFY(!atomNames(main, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_TOOLBAR"));

    // Close and minimise at least (Openbox draws a disabled maximise button between the
    // minimise button and the title: see app/CloseOnlyBox.h).
    QVERIFY(titleButtons(main).size() >= 2);

    // Minimising works through the window manager.
    w.form->showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(w.form->isMinimized(), 5000);
    w.form->showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(!w.form->isMinimized(), 5000);
}

void WindowButtonsTest::aboutBoxOffersCloseAlone()
{
    startOpenbox();
    if (QTest::currentTestFailed())
        return;
    Window w;
    for (int showing = 1; showing <= 2; ++showing) {
        w.about->show();
        const auto box = static_cast<xcb_window_t>(w.about->winId());
        QTRY_VERIFY_WITH_TIMEOUT(managed(box), 5000);

        const std::vector<QRect> buttons = titleButtons(box);
        QVERIFY2(
            buttons.size() == 1,
            qPrintable(QStringLiteral("showing %1: %2 buttons").arg(showing).arg(buttons.size())));
        const QByteArrayList actions = atomNames(box, "_NET_WM_ALLOWED_ACTIONS");
        QVERIFY(actions.contains("_NET_WM_ACTION_CLOSE"));
        for (const char* refused : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                    "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
            QVERIFY2(!actions.contains(refused), refused);
        // The toolbar type once, then still a dialog for whatever reads past the first type;
        // and still the main window's.
        const QByteArrayList types = atomNames(box, "_NET_WM_WINDOW_TYPE");
        QCOMPARE(types.count("_NET_WM_WINDOW_TYPE_TOOLBAR"), 1);
        QCOMPARE(types.front(), QByteArray("_NET_WM_WINDOW_TYPE_TOOLBAR"));
        QVERIFY(types.contains("_NET_WM_WINDOW_TYPE_DIALOG"));
        const std::vector<uint32_t> owner
            = app::X11Values(connection(), box, "WM_TRANSIENT_FOR", "WINDOW");
        QCOMPARE(owner, std::vector<uint32_t>{static_cast<uint32_t>(w.form->winId())});

        // The one button closes it.
        askToClose(box);
        QTRY_VERIFY_WITH_TIMEOUT(!w.about->isVisible(), 5000);
    }
}

// Runs the tests on a virtual display of their own with xvfb-run, or skips them.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet(kOnOwnDisplay)) {
        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (!xvfbRun.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("xauth")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            qputenv(kOnOwnDisplay, "1");
            const QByteArray program = xvfbRun.toLocal8Bit();
            std::vector<char*> arguments{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                         const_cast<char*>("-s"),
                                         const_cast<char*>("-screen 0 1024x768x24")};
            arguments.insert(arguments.end(), argv, argv + argc);
            arguments.push_back(nullptr);
            execv(program.constData(), arguments.data());
            std::perror("xvfb-run");
            return 1;
        }
        skipReason = QStringLiteral("needs xvfb-run, xauth and openbox");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The virtual display has no session bus: Qt would try to start one for it (and the
        // failed start leaks in the bus library, which the sanitizer build reports).
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    app::Application application(argc, argv);
    WindowButtonsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowButtonsTest.moc"
