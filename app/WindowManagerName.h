#pragma once

// The running X11 window manager, as it names itself: a window manager that follows the
// desktop window hints puts a check window on the root window's _NET_SUPPORTING_WM_CHECK;
// the check window points to itself the same way and carries the manager's _NET_WM_NAME
// ("Openbox"). Used to work around one manager's ways where its hints reading differs.

#include <QString>

struct xcb_connection_t;

namespace app {

// Empty off X11, without such a window manager, or when the check window is a leftover of
// a manager that has gone (it no longer points to itself).
QString RunningWindowManagerName(xcb_connection_t* connection);

} // namespace app
