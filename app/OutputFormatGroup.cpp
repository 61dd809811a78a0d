/*
 * Builds the output format group from absolutely placed controls, fills them from the shared
 * OutputSettings with showSettings, and only then connects them, so the fill during construction
 * runs no handler. The format buttons and the MP4 size box go through selectFormat. It updates the
 * settings, rewrites the read-only frame size field and emits outputPathChanged when the output
 * path changed. The TV buttons go through rbtNTSCClick, and the seconds box writes the settings on
 * every change of its shown text.
 */
#include "OutputFormatGroup.h"

#include "ErrorReport.h"
#include "ShowTimeSpinBox.h"
#include "Text.h"

#include <QButtonGroup>
#include <QLabel>
#include <QStyle>

namespace app {
namespace {

// The height of every control; each row's y comes from kRows.
constexpr int kRowHeight = 22;
// Top edges of the five rows, 25 pixels apart: disc formats, MP4 and its size, TV system, frame
// size and seconds per photo.
constexpr int kRows[] = {20, 45, 70, 95, 120};
// The size box's entries, in this order.
constexpr convert::DiscFormat kMp4Sizes[]
    = {convert::DiscFormat::Mp4Hd720, convert::DiscFormat::Mp4Hd1080};

// QRect::right() is left + width - 1, hence the +1. A widget at x 10 that is 40 wide gives right()
// 49 and, with a gap of 8, a next x of 58. The widget's geometry must already be set.
int rightOf(const QWidget* widget, int gap)
{
    return widget->geometry().right() + 1 + gap;
}

} // namespace

OutputFormatGroup::OutputFormatGroup(document::OutputSettings& settings, QWidget* parent)
    : QGroupBox(QString::fromUtf8("输出格式"), parent)
    , settings_(settings)
    , cbMp4Size(new QComboBox(this))
    , edtWidthHeight(new QLineEdit(this))
    , edtShowTime(new ShowTimeSpinBox(this))
{
    setObjectName(QStringLiteral("gbOutputFormat"));

    // Each row's controls follow one another at their natural widths.
    rbtToVCD = addChoice("rbtToVCD", "VCD", 10, kRows[0]);
    // Placed after rbtToVCD because its x depends on that button's finished geometry; the same
    // holds down each row.
    rbtToSVCD = addChoice("rbtToSVCD", "SVCD", rightOf(rbtToVCD, 8), kRows[0]);
    rbtToDVD = addChoice("rbtToDVD", "DVD", rightOf(rbtToSVCD, 8), kRows[0]);
    rbtToMP4 = addChoice("rbtToMP4", "MP4", 10, kRows[1]);
    cbMp4Size->setObjectName(QStringLiteral("cbMp4Size"));
    for (const convert::DiscFormat size : kMp4Sizes)
        cbMp4Size->addItem(QString::fromLatin1(convert::Mp4SizeWord(size).data()));
    // The second size is the default; showSettings changes it only when the settings hold an MP4
    // format.
    cbMp4Size->setCurrentIndex(1);
    cbMp4Size->setGeometry(rightOf(rbtToMP4, 8), kRows[1], 70, kRowHeight);
    // Radio buttons sharing a parent would otherwise be exclusive all together. Two button groups
    // keep a format choice from unchecking the TV system, and the reverse.
    auto* formats = new QButtonGroup(this);
    for (QRadioButton* button : {rbtToVCD, rbtToSVCD, rbtToDVD, rbtToMP4})
        formats->addButton(button);

    QLabel* tv = addLabel("TV 制式：", 10, kRows[2]);
    rbtNTSC = addChoice("rbtNTSC", "NTSC", rightOf(tv, 2), kRows[2]);
    rbtPAL = addChoice("rbtPAL", "PAL", rightOf(rbtNTSC, 6), kRows[2]);
    auto* systems = new QButtonGroup(this);
    systems->addButton(rbtNTSC);
    systems->addButton(rbtPAL);

    QLabel* size = addLabel("宽／高：", 10, kRows[3]);
    edtWidthHeight->setObjectName(QStringLiteral("edtWidthHeight"));
    // The field only displays the frame size text that the settings derive from format and system.
    edtWidthHeight->setEnabled(false);
    edtWidthHeight->setGeometry(rightOf(size, 4), kRows[3], 90, kRowHeight);

    QLabel* show = addLabel("每个相片显示", 10, kRows[4]);
    edtShowTime->setGeometry(rightOf(show, 4), kRows[4], 48, kRowHeight);
    addLabel("秒", rightOf(edtShowTime, 6), kRows[4]);

    // The fill comes before connectChoices, so checking buttons and setting the size box here
    // writes nothing back to the settings.
    showSettings();
    connectChoices();
}

void OutputFormatGroup::showSettings()
{
    // Any format other than SVCD, DVD or an MP4 size shows as VCD.
    QRadioButton* format = rbtToVCD;
    if (settings_.Format == convert::DiscFormat::SVCD)
        format = rbtToSVCD;
    else if (settings_.Format == convert::DiscFormat::DVD)
        format = rbtToDVD;
    else if (convert::IsMp4(settings_.Format))
        format = rbtToMP4;
    format->setChecked(true);
    // The size box is set only for MP4 formats; otherwise it keeps its last choice.
    if (convert::IsMp4(settings_.Format))
        cbMp4Size->setCurrentIndex(settings_.Format == kMp4Sizes[0] ? 0 : 1);
    (settings_.System == convert::TvSystem::NTSC ? rbtNTSC : rbtPAL)->setChecked(true);
    edtWidthHeight->setText(Q(settings_.FrameSizeText));
    edtShowTime->setValue(settings_.SecondsPerPhoto);
}

void OutputFormatGroup::connectChoices()
{
    // Switching buttons toggles the old one off and the new one on. Only the on edge runs a
    // handler, so each switch runs just the new choice's handler, once.
    const auto onSelect = [this](QRadioButton* button, void (OutputFormatGroup::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                RunGuarded([&] { (this->*handler)(); });
        });
    };
    onSelect(rbtToVCD, &OutputFormatGroup::rbtToVCDClick);
    onSelect(rbtToSVCD, &OutputFormatGroup::rbtToSVCDClick);
    onSelect(rbtToDVD, &OutputFormatGroup::rbtToDVDClick);
    onSelect(rbtToMP4, &OutputFormatGroup::rbtToMP4Click);
    // A size chosen while MP4 is selected takes effect at once; otherwise when MP4 is.
    connect(cbMp4Size, &QComboBox::currentIndexChanged, this, [this] {
        if (rbtToMP4->isChecked())
            RunGuarded([&] { rbtToMP4Click(); });
    });
    onSelect(rbtNTSC, &OutputFormatGroup::rbtNTSCClick);
    // PAL shares the NTSC handler, which reads rbtNTSC's state: PAL toggled on finds rbtNTSC off
    // and so selects PAL.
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
    // Set before returning so rightOf can place the next control from it. With, say, an indicator
    // 13 wide, a spacing of 4 and a caption 30 wide, the button is 13 + 4 + 30 + 2 = 49 wide.
    button->setGeometry(x, y, width, kRowHeight);
    return button;
}

QLabel* OutputFormatGroup::addLabel(const char* caption, int x, int y)
{
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    // Labels take their size hint's width, so the next control follows the text.
    label->setGeometry(x, y, label->sizeHint().width(), kRowHeight);
    return label;
}

void OutputFormatGroup::selectFormat(convert::DiscFormat format)
{
    // A copy taken before SelectFormat can change the path, so the comparison below sees the old
    // value.
    const std::string path = settings_.OutputPath;
    settings_.SelectFormat(format);
    edtWidthHeight->setText(Q(settings_.FrameSizeText));
    if (settings_.OutputPath != path)
        emit outputPathChanged();
}

void OutputFormatGroup::rbtToMP4Click()
{
    const int index = cbMp4Size->currentIndex();
    // Index 0 maps to the first size and any other index, including -1 for no selection, to the
    // second, so kMp4Sizes is never read out of range.
    selectFormat(kMp4Sizes[index == 0 ? 0 : 1]);
}

void OutputFormatGroup::rbtNTSCClick()
{
    // The system changes the frame size, so the field is rewritten from the settings afterwards.
    settings_.SelectTvSystem(rbtNTSC->isChecked() ? convert::TvSystem::NTSC
                                                  : convert::TvSystem::PAL);
    edtWidthHeight->setText(Q(settings_.FrameSizeText));
}

} // namespace app
