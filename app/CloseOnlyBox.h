#pragma once

// A box that offers its close button alone: no minimise, no maximise. Qt's window flags
// say so in the hints every window manager reads (the Motif hints, the fixed size), and most
// managers draw the title bar from them. Openbox 3.6 does not: it never lets the Motif hints
// take a button away, and it keeps the minimise button on every window type but toolbars and
// menus. Its title bar then also shows each button that stands between a shown one and the
// title, disabled when the window cannot use it: with its default layout the maximise button
// stays beside minimise, and many themes (its default among them) draw a disabled button as
// an enabled one. Under Openbox the box therefore names the toolbar type before the types Qt
// gave it (the window types are a list in order of preference); under any other manager it
// keeps Qt's dialog type.

class QWidget;

namespace app {

// Call before each showing of box (from its showEvent: the window exists then and is not
// mapped yet; the window manager reads the type when it maps the window).
void DeclareCloseOnlyBox(QWidget& box);

} // namespace app
