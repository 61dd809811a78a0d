#pragma once

// The row of flat caption buttons above each list.

#include <QHBoxLayout>
#include <QToolButton>

namespace app {

// A flat button with a caption, an optional hint and an object name, appended to the bar.
QToolButton* AddBarButton(QWidget* page, QHBoxLayout* bar, const char* objectName,
                          const char* caption, const char* hint = nullptr);

} // namespace app
