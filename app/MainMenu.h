#pragma once

// The main window's menu, shown along the top of the window: "工程(&P)", "操作(&A)" and
// "帮助(&H)".

#include <QAction>
#include <QMenuBar>

namespace app {

struct MainMenu {
    QMenuBar* bar = nullptr;
    QAction* M_NewProject = nullptr; // 新建工程
    QAction* M_Open = nullptr; // 打开...
    QAction* M_Save = nullptr; // 保存...
    QAction* M_Exit = nullptr; // 退出
    QAction* M_StartConvert = nullptr; // 开始转换
    QAction* M_Stop = nullptr; // 停止
    // Check items: the conversion's switches, shown and kept in the slideshow's output settings.
    QAction* M_FitDisplay = nullptr; // 按电视画面比例缩放相片 (off: fit to the pixel grid)
    QAction* M_ExifRotation = nullptr; // 添加相片时按拍摄方向旋转
    QAction* M_FadeOut = nullptr; // 音乐结尾淡出
    QAction* M_DiscImage = nullptr; // 制作光盘映像...: a disc image of the last output file
    QAction* M_Help = nullptr; // 程序帮助 (F1)
    QAction* M_WebSite = nullptr; // 访问官网 ->
    QAction* M_Support = nullptr; // 客服
    QAction* M_About = nullptr; // 关于...
};

// Builds the menu bar as a child of parent; the actions are connected by the window.
MainMenu BuildMainMenu(QWidget* parent);

} // namespace app
