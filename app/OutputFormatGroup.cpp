#include "OutputFormatGroup.h"

#include "ErrorReport.h"
#include "ShowTimeSpinBox.h"
#include "Text.h"

#include <QButtonGroup>
#include <QLabel>
#include <QStyle>

namespace app {
namespace {

constexpr int kRowHeight = 22;
constexpr int kRows[] = {22, 54, 86, 118};

int rightOf(const QWidget* widget, int gap)
{
    return widget->geometry().right() + 1 + gap;
}

} // namespace

OutputFormatGroup::OutputFormatGroup(document::OutputSettings& settings, QWidget* parent)
    : QGroupBox(QString::fromUtf8("输出格式"), parent)
    , settings_(settings)
    , edtWidthHeight(new QLineEdit(this))
    , edtShowTime(new ShowTimeSpinBox(this))
{
    setObjectName(QStringLiteral("gbOutputFormat"));

    // Each row's controls follow one another at their natural widths.
    rbtToVCD = addChoice("rbtToVCD", "VCD", 10, kRows[0]);
    rbtToSVCD = addChoice("rbtToSVCD", "SVCD", rightOf(rbtToVCD, 8), kRows[0]);
    rbtToDVD = addChoice("rbtToDVD", "DVD", rightOf(rbtToSVCD, 8), kRows[0]);
    auto* formats = new QButtonGroup(this);
    for (QRadioButton* button : {rbtToVCD, rbtToSVCD, rbtToDVD})
        formats->addButton(button);

    QLabel* tv = addLabel("TV 制式：", 10, kRows[1]);
    rbtNTSC = addChoice("rbtNTSC", "NTSC", rightOf(tv, 2), kRows[1]);
    rbtPAL = addChoice("rbtPAL", "PAL", rightOf(rbtNTSC, 6), kRows[1]);
    auto* systems = new QButtonGroup(this);
    systems->addButton(rbtNTSC);
    systems->addButton(rbtPAL);

    QLabel* size = addLabel("宽／高：", 10, kRows[2]);
    edtWidthHeight->setObjectName(QStringLiteral("edtWidthHeight"));
    edtWidthHeight->setEnabled(false);
    edtWidthHeight->setGeometry(rightOf(size, 4), kRows[2], 90, kRowHeight);

    QLabel* show = addLabel("每个相片显示", 10, kRows[3]);
    edtShowTime->setGeometry(rightOf(show, 4), kRows[3], 48, kRowHeight);
    addLabel("秒", rightOf(edtShowTime, 6), kRows[3]);

    showSettings();
    connectChoices();
}

void OutputFormatGroup::showSettings()
{
    QRadioButton* format = rbtToVCD;
    if (settings_.Format == convert::DiscFormat::SVCD)
        format = rbtToSVCD;
    else if (settings_.Format == convert::DiscFormat::DVD)
        format = rbtToDVD;
    format->setChecked(true);
    (settings_.System == convert::TvSystem::NTSC ? rbtNTSC : rbtPAL)->setChecked(true);
    edtWidthHeight->setText(Q(settings_.FrameSizeText));
    edtShowTime->setValue(settings_.SecondsPerPhoto);
}

void OutputFormatGroup::connectChoices()
{
    const auto onSelect = [this](QRadioButton* button, void (OutputFormatGroup::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                RunGuarded([&] { (this->*handler)(); });
        });
    };
    onSelect(rbtToVCD, &OutputFormatGroup::rbtToVCDClick);
    onSelect(rbtToSVCD, &OutputFormatGroup::rbtToSVCDClick);
    onSelect(rbtToDVD, &OutputFormatGroup::rbtToDVDClick);
    onSelect(rbtNTSC, &OutputFormatGroup::rbtNTSCClick);
    onSelect(rbtPAL, &OutputFormatGroup::rbtNTSCClick);
    // The settings take the seconds as a conversion reads them from the text shown, also
    // before the box has pulled a typed value into range.
    connect(edtShowTime, &ShowTimeSpinBox::shownTextChanged, this,
            [this] { settings_.SecondsPerPhoto = edtShowTime->SecondsPerPhoto(); });
}

QRadioButton* OutputFormatGroup::addChoice(const char* name, const char* caption, int x, int y)
{
    auto* button = new QRadioButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    // As wide as the indicator and the caption: three formats share a narrow group.
    const int width = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
        + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button)
        + button->fontMetrics().horizontalAdvance(button->text()) + 2;
    button->setGeometry(x, y, width, kRowHeight);
    return button;
}

QLabel* OutputFormatGroup::addLabel(const char* caption, int x, int y)
{
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setGeometry(x, y, label->sizeHint().width(), kRowHeight);
    return label;
}

void OutputFormatGroup::selectFormat(convert::DiscFormat format)
{
    settings_.SelectFormat(format);
    edtWidthHeight->setText(Q(settings_.FrameSizeText));
}

void OutputFormatGroup::rbtNTSCClick()
{
    settings_.SelectTvSystem(rbtNTSC->isChecked() ? convert::TvSystem::NTSC
                                                  : convert::TvSystem::PAL);
    edtWidthHeight->setText(Q(settings_.FrameSizeText));
}

} // namespace app
