#include "ShowTimeSpinBox.h"

#include "Text.h"

#include "document/OutputSettings.h"

#include <QLineEdit>

#include <algorithm>

namespace app {

ShowTimeSpinBox::ShowTimeSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setObjectName(QStringLiteral("edtShowTime"));
    setRange(1, 60);
    setValue(5);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    shownText_ = cleanText();
    // Typing reaches the line edit, a new value the spin box: the spin box alone stays silent
    // while the text is out of range, and the line edit for a value set from outside.
    connect(lineEdit(), &QLineEdit::textChanged, this, &ShowTimeSpinBox::noteShownText);
    connect(this, &QSpinBox::textChanged, this, &ShowTimeSpinBox::noteShownText);
}

bool ShowTimeSpinBox::event(QEvent* event)
{
    const bool handled = QSpinBox::event(event);
    // Confirming, leaving and showing the box may rewrite its text with both signals silent.
    noteShownText();
    return handled;
}

void ShowTimeSpinBox::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    noteShownText(); // a step at a bound rewrites an unfinished text silently
}

void ShowTimeSpinBox::noteShownText()
{
    if (cleanText() == shownText_)
        return;
    shownText_ = cleanText();
    emit shownTextChanged();
}

int ShowTimeSpinBox::SecondsPerPhoto() const
{
    return document::SecondsPerPhotoFromText(cleanText().toStdString());
}

QValidator::State ShowTimeSpinBox::validate(QString& input, int&) const
{
    const bool typable = std::all_of(input.cbegin(), input.cend(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-')
            || c == QLatin1Char('.');
    });
    if (!typable)
        return QValidator::Invalid;
    bool whole = false;
    const int value = input.toInt(&whole);
    return whole && value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                             : QValidator::Intermediate;
}

void ShowTimeSpinBox::fixup(QString& input) const
{
    bool whole = false;
    const qlonglong value = input.toLongLong(&whole);
    if (!whole) {
        input = QString::number(this->value());
        return;
    }
    input = QString::number(std::clamp<qlonglong>(value, minimum(), maximum()));
}

} // namespace app
