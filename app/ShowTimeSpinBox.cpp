#include "ShowTimeSpinBox.h"

#include "Text.h"

#include "document/OutputSettings.h"

#include <algorithm>

namespace app {

ShowTimeSpinBox::ShowTimeSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setObjectName(QStringLiteral("edtShowTime"));
    setRange(1, 60);
    setValue(5);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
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
