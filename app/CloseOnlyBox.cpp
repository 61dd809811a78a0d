#include "CloseOnlyBox.h"

#include "WindowManagerName.h"
#include "X11Properties.h"

#include <QWidget>

namespace app {

void DeclareCloseOnlyBox(QWidget& box)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || RunningWindowManagerName(connection) != QLatin1String("Openbox"))
        return;
    SetX11Atoms(connection, static_cast<uint32_t>(box.winId()), "_NET_WM_WINDOW_TYPE",
                {"_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_DIALOG"});
}

} // namespace app
