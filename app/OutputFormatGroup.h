#pragma once

// gbOutputFormat, the group "输出格式": a view of the output settings' disc format, TV
// system, the frame size they give and the seconds each photo is shown.

#include "document/OutputSettings.h"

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
    // Bound to both TV system buttons.
    void rbtNTSCClick();

    // Shows the settings as they are now (after an open has restored them).
    void showSettings();

private:
    QRadioButton* addChoice(const char* name, const char* caption, int x, int y);
    QLabel* addLabel(const char* caption, int x, int y);
    void selectFormat(convert::DiscFormat format);
    void connectChoices();

    document::OutputSettings& settings_;
    QRadioButton* rbtToVCD;
    QRadioButton* rbtToSVCD;
    QRadioButton* rbtToDVD;
    QRadioButton* rbtNTSC;
    QRadioButton* rbtPAL;
    QLineEdit* edtWidthHeight;
    ShowTimeSpinBox* edtShowTime;
};

} // namespace app
