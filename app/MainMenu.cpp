/*
 * Builds the main window's menu bar with three menus ("工程", "操作", "帮助") and returns their actions
 * in a MainMenu for the window to connect. Every action gets its caption from a UTF-8 literal and
 * its object name from a Latin-1 literal through the same helper, and the three switches are made
 * checkable through a second helper.
 */
#include "MainMenu.h"

#include <QMenu>

namespace app {
namespace {

QAction* addItem(QMenu* menu, const char* name, const char* caption)
{
    // Captions are Chinese literals in the source, so they are read as UTF-8, while the ASCII
    // object names are read as Latin-1.
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* addCheckItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = addItem(menu, name, caption);
    // A new check item starts unchecked; the window sets its state from the output settings.
    action->setCheckable(true);
    return action;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

MainMenu BuildMainMenu(QWidget* parent)
{
    MainMenu m;
    m.bar = new QMenuBar(parent);
    m.bar->setObjectName(QStringLiteral("ToolBar1"));
    // Keeps the bar as a child widget at the geometry the window gives it, instead of letting it
    // move into a platform's global menu bar.
    m.bar->setNativeMenuBar(false);

    QMenu* project = addMenu(m.bar, "mnuProject", "工程(&P)");
    m.M_NewProject = addItem(project, "M_NewProject", "新建工程");
    m.M_Open = addItem(project, "M_Open", "打开...");
    m.M_Save = addItem(project, "M_Save", "保存...");
    project->addSeparator();
    m.M_Exit = addItem(project, "M_Exit", "退出");

    QMenu* actions = addMenu(m.bar, "mnuActions", "操作(&A)");
    m.M_StartConvert = addItem(actions, "M_StartConvert", "开始转换");
    m.M_Stop = addItem(actions, "M_Stop", "停止");
    actions->addSeparator();
    m.M_FitDisplay = addCheckItem(actions, "M_FitDisplay", "按电视画面比例缩放相片");
    m.M_ExifRotation = addCheckItem(actions, "M_ExifRotation", "添加相片时按拍摄方向旋转");
    m.M_FadeOut = addCheckItem(actions, "M_FadeOut", "音乐结尾淡出");
    actions->addSeparator();
    m.M_DiscImage = addItem(actions, "M_DiscImage", "制作光盘映像...");

    QMenu* help = addMenu(m.bar, "mnuHelp", "帮助(&H)");
    m.M_Help = addItem(help, "M_Help", "程序帮助");
    m.M_Help->setShortcut(QKeySequence(Qt::Key_F1));
    // With a window-wide context, F1 works while the window or any of its children has focus, not
    // only while the menu is open.
    m.M_Help->setShortcutContext(Qt::WindowShortcut);
    help->addSeparator();
    m.M_WebSite = addItem(help, "M_WebSite", "访问官网 ->");
    m.M_Support = addItem(help, "M_Support", "客服");
    help->addSeparator();
    m.M_About = addItem(help, "M_About", "关于...");
    return m;
}

} // namespace app
