/*
 * Follows _NET_SUPPORTING_WM_CHECK from the first screen's root window to a check window and reads
 * that window's own name.
 */
#include "WindowManagerName.h"

#include "X11Properties.h"

#include <xcb/xcb.h>

namespace app {

QString RunningWindowManagerName(xcb_connection_t* connection)
{
    if (!connection)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<uint32_t> check
        = X11Values(connection, root, "_NET_SUPPORTING_WM_CHECK", "WINDOW");
    if (check.size() != 1)
        return {};
    const std::vector<uint32_t> self
        = X11Values(connection, check[0], "_NET_SUPPORTING_WM_CHECK", "WINDOW");
    // A check window whose own property names another window, or none, is a leftover and gives an
    // empty name.
    if (self.size() != 1 || self[0] != check[0])
        return {};
    return X11Text(connection, check[0], "_NET_WM_NAME");
}

} // namespace app
