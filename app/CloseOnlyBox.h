#pragma once

// A box that offers its close button alone: no minimise, no maximise. Qt's window flags
// say so in the hints every window manager reads (the Motif hints and the fixed size), and
// most managers draw the title bar from them. Openbox 3.6 does not: it never lets the
// Motif hints take a button away, and it keeps the minimise button of every window type but
// toolbars and menus; its maximise button then stays beside it, disabled (its title bar
// shows the buttons between a shown one and the title, the disabled ones in a look that
// many themes draw as the enabled one). Under Openbox the box therefore names the toolbar
// type first and the dialog type after it (the window types are a list in order of
// preference); under any other manager it keeps Qt's dialog type alone.

class QWidget;

namespace app {

// Call before each showing of box (from its showEvent: the window exists then and is not
// mapped yet; the window manager reads the type when it maps the window).
void DeclareCloseOnlyBox(QWidget& box);

} // namespace app
