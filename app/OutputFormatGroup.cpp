#include "OutputFormatGroup.h"

#include "ErrorReport.h"
#include "ShowTimeSpinBox.h"
#include "Text.h"

#include <QButtonGroup>
#include <QLabel>

namespace app {
namespace {

constexpr int kRowHeight = 22;
constexpr int kRows[] = {22, 54, 86, 118};

} // namespace

OutputFormatGroup::OutputFormatGroup(QWidget* parent)
    : QGroupBox(QString::fromUtf8("输出格式"), parent)
    , edtWidthHeight(new QLineEdit(this))
    , edtShowTime(new ShowTimeSpinBox(this))
{
    setObjectName(QStringLiteral("gbOutputFormat"));

    rbtToVCD = addChoice("rbtToVCD", "VCD", 10, kRows[0]);
    rbtToSVCD = addChoice("rbtToSVCD", "SVCD", 60, kRows[0]);
    rbtToDVD = addChoice("rbtToDVD", "DVD", 116, kRows[0]);
    auto* formats = new QButtonGroup(this);
    for (QRadioButton* button : {rbtToVCD, rbtToSVCD, rbtToDVD})
        formats->addButton(button);
    rbtToVCD->setChecked(true);

    addLabel("TV 制式：", 10, kRows[1], 58);
    rbtNTSC = addChoice("rbtNTSC", "NTSC", 66, kRows[1]);
    rbtPAL = addChoice("rbtPAL", "PAL", 118, kRows[1]);
    auto* systems = new QButtonGroup(this);
    systems->addButton(rbtNTSC);
    systems->addButton(rbtPAL);
    rbtNTSC->setChecked(true);

    addLabel("宽／高：", 10, kRows[2], 52);
    edtWidthHeight->setObjectName(QStringLiteral("edtWidthHeight"));
    edtWidthHeight->setEnabled(false);
    edtWidthHeight->setGeometry(66, kRows[2], 90, kRowHeight);
    edtWidthHeight->setText(Q(settings_.FrameSizeText));

    addLabel("每个相片显示", 10, kRows[3], 76);
    edtShowTime->setGeometry(88, kRows[3], 48, kRowHeight);
    addLabel("秒", 142, kRows[3], 16);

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
}

QRadioButton* OutputFormatGroup::addChoice(const char* name, const char* caption, int x, int y)
{
    auto* button = new QRadioButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, button->sizeHint().width(), kRowHeight);
    return button;
}

void OutputFormatGroup::addLabel(const char* caption, int x, int y, int width)
{
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setGeometry(x, y, width, kRowHeight);
}

int OutputFormatGroup::SecondsPerPhoto() const
{
    return edtShowTime->SecondsPerPhoto();
}

void OutputFormatGroup::selectFormat(document::DiscFormat format)
{
    settings_.SelectFormat(format);
    edtWidthHeight->setText(Q(settings_.FrameSizeText));
}

void OutputFormatGroup::rbtNTSCClick()
{
    settings_.SelectTvSystem(rbtNTSC->isChecked() ? document::TvSystem::NTSC
                                                  : document::TvSystem::PAL);
    edtWidthHeight->setText(Q(settings_.FrameSizeText));
}

} // namespace app
