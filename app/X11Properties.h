#pragma once

// Window properties on the X display the program runs on, read and written through the
// connection Qt opened. Only what the window manager hints need: atoms, lists of 32-bit
// values (CARDINAL, ATOM, WINDOW) and UTF-8 strings. Off X11 (Wayland, the offscreen
// platform of the tests) there is no connection and nothing is read or written.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace app {

// Qt's X connection, or nullptr when the program does not run on X11.
xcb_connection_t* X11Connection();

// The atom of name (created if new); 0 when the server does not answer.
uint32_t X11Atom(xcb_connection_t* connection, const char* name);

// The atom's name; empty for an atom the server does not know.
QByteArray X11AtomName(xcb_connection_t* connection, uint32_t atom);

// The window's property of 32-bit items of the given type; empty when it is missing, of
// another type or format, or the window is gone.
std::vector<uint32_t> X11Values(xcb_connection_t* connection, uint32_t window, const char* property,
                                const char* type);

// The window's UTF8_STRING property; empty when missing.
QString X11Text(xcb_connection_t* connection, uint32_t window, const char* property);

// Replaces the window's property with a list of 32-bit items of the given type.
void SetX11Values(xcb_connection_t* connection, uint32_t window, const char* property,
                  const char* type, const std::vector<uint32_t>& values);

} // namespace app
