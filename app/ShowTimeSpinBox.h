#pragma once

// edtShowTime: the seconds each photo is shown, 1 to 60. Typing accepts digits, the signs
// and the decimal point; a value outside 1 ... 60 is pulled to the nearest bound when the box
// is confirmed or loses the focus.

#include <QSpinBox>

namespace app {

class ShowTimeSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit ShowTimeSpinBox(QWidget* parent);

    // The seconds as the conversion reads them from the text shown now: a text that is not a
    // whole number reads as 1, and the value is pulled into 1 ... 60.
    int SecondsPerPhoto() const;

signals:
    // The text shown changed (typed, stepped or corrected), also to one that the box does not
    // accept yet: SecondsPerPhoto() may read differently now.
    void shownTextChanged();

protected:
    bool event(QEvent* event) override;
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    void noteShownText();

    QString shownText_;
};

} // namespace app
