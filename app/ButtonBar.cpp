/*
 * Builds the flat, text-only buttons of a list's bar, appended left to right in call order. A null
 * hint leaves the button without a tooltip.
 */
#include "ButtonBar.h"

namespace app {

QToolButton* AddBarButton(QWidget* page, QHBoxLayout* bar, const char* objectName,
                          const char* caption, const char* hint)
{
    auto* button = new QToolButton(page);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setMinimumWidth(28);
    button->setFixedHeight(24);
    if (hint)
        button->setToolTip(QString::fromUtf8(hint));
    bar->addWidget(button);
    return button;
}

} // namespace app
