#pragma once

// gbOutputFormat, the group "输出格式": a view of the output settings' disc format (or MP4
// file and its size), TV system, the frame size they give and the seconds each photo is shown.

#include "document/OutputSettings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace app {

class ShowTimeSpinBox;

class OutputFormatGroup : public QGroupBox {
    Q_OBJECT

public:
    // settings: the settings shown and edited, which outlive the group.
    OutputFormatGroup(document::OutputSettings& settings, QWidget* parent);

    void rbtToVCDClick() { selectFormat(convert::DiscFormat::VCD); }
    void rbtToSVCDClick() { selectFormat(convert::DiscFormat::SVCD); }
    void rbtToDVDClick() { selectFormat(convert::DiscFormat::DVD); }
    // The MP4 button and the size box: an MP4 file of the size chosen in the box.
    void rbtToMP4Click();
    // Bound to both TV system buttons.
    void rbtNTSCClick();

    // Shows the settings as they are now (after an open has restored them).
    void showSettings();

signals:
    // The format changed between a disc and MP4, and with it the output file's extension.
    void outputPathChanged();

private:
    QRadioButton* addChoice(const char* name, const char* caption, int x, int y);
    QLabel* addLabel(const char* caption, int x, int y);
    void selectFormat(convert::DiscFormat format);
    void connectChoices();

    document::OutputSettings& settings_;
    QRadioButton* rbtToVCD;
    QRadioButton* rbtToSVCD;
    QRadioButton* rbtToDVD;
    QRadioButton* rbtToMP4;
    QComboBox* cbMp4Size;
    QRadioButton* rbtNTSC;
    QRadioButton* rbtPAL;
    QLineEdit* edtWidthHeight;
    ShowTimeSpinBox* edtShowTime;
};

} // namespace app
