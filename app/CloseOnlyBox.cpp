#include "CloseOnlyBox.h"

#include "WindowManagerName.h"
#include "X11Properties.h"

#include <QWidget>

#include <algorithm>

namespace app {

void DeclareCloseOnlyBox(QWidget& box)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || RunningWindowManagerName(connection) != QLatin1String("Openbox"))
        return;
    // The types Qt wrote when it created the window (dialog, normal) follow the toolbar type,
    // which a previous showing may have put first already.
    const auto window = static_cast<uint32_t>(box.winId());
    const uint32_t toolbar = X11Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    std::vector<uint32_t> types = X11Values(connection, window, "_NET_WM_WINDOW_TYPE", "ATOM");
    types.erase(std::remove(types.begin(), types.end(), toolbar), types.end());
    types.insert(types.begin(), toolbar);
    SetX11Values(connection, window, "_NET_WM_WINDOW_TYPE", "ATOM", types);
}

} // namespace app
