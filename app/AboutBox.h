#pragma once

// TAboutForm, the About box "关于": the program's icon and version, the links to the makers'
// web site and support mail, and the rights notice. Created hidden at start-up and shown
// modally over the main window; a click on its free area closes it.

#include <QDialog>
#include <QLabel>

#include <vector>

namespace app {

class Dialogs;

class TAboutForm : public QDialog {
    Q_OBJECT

public:
    TAboutForm(Dialogs& dialogs, QWidget* parent, QString programFolder = {});

    // The version text shown now.
    QString VersionCaption() const { return lblVersion->text(); }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* addLink(const char* name, const char* caption, const QUrl& url, int x, int y);
    void addLine(int y);
    // Centres the box on the main window.
    void centreOnParent();

    Dialogs& dialogs_;
    QString programFolder_;
    QLabel* lblVersion;
    std::vector<QLabel*> links_;
};

} // namespace app
