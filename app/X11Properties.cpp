/*
 * Reads and writes X11 window properties through xcb on Qt's own X connection. Each call interns
 * its atoms by name and blocks for the server's reply, so every read is a round trip, and replies
 * are freed as their ReplyPtr goes out of scope. Values are read as 32-bit items and text as
 * UTF-8; a missing reply or one of another type or format gives an empty result.
 */
#include "X11Properties.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace app {
namespace {

// Every xcb reply is malloc'ed by the library and freed by its reader.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Property values are read whole up to this many 32-bit items (a window type list or an
// allowed actions list has a dozen).
constexpr uint32_t kMaxItems = 1024;

// Reads from offset 0 without deleting the property, up to kMaxItems 32-bit items; a failed
// request gives a null pointer.
ReplyPtr<xcb_get_property_reply_t> readProperty(xcb_connection_t* connection, uint32_t window,
                                                uint32_t property, uint32_t type)
{
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(connection, 0, window, property, type, 0, kMaxItems);
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

} // namespace

xcb_connection_t* X11Connection()
{
#if QT_CONFIG(xcb)
    // The X11 native interface exists only under the X11 platform; elsewhere the connection is
    // null.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

uint32_t X11Atom(xcb_connection_t* connection, const char* name)
{
    // only_if_exists is 0, so an unknown name is created on the server rather than answered with
    // none.
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
}

QByteArray X11AtomName(xcb_connection_t* connection, uint32_t atom)
{
    ReplyPtr<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    if (!reply)
        return {};
    return QByteArray(xcb_get_atom_name_name(reply.get()),
                      xcb_get_atom_name_name_length(reply.get()));
}

std::vector<uint32_t> X11Values(xcb_connection_t* connection, uint32_t window, const char* property,
                                const char* type)
{
    const uint32_t typeAtom = X11Atom(connection, type);
    ReplyPtr<xcb_get_property_reply_t> reply
        = readProperty(connection, window, X11Atom(connection, property), typeAtom);
    if (!reply || reply->type != typeAtom || reply->format != 32)
        return {};
    const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, so a list of three windows is 12 bytes and gives 3 items.
    return std::vector<uint32_t>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}

QString X11Text(xcb_connection_t* connection, uint32_t window, const char* property)
{
    const uint32_t utf8 = X11Atom(connection, "UTF8_STRING");
    ReplyPtr<xcb_get_property_reply_t> reply
        = readProperty(connection, window, X11Atom(connection, property), utf8);
    if (!reply || reply->type != utf8 || reply->format != 8)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

void SetX11Values(xcb_connection_t* connection, uint32_t window, const char* property,
                  const char* type, const std::vector<uint32_t>& values)
{
    // Replaces the whole value in 32-bit format, the count being items; the flush sends the
    // request at once, as nothing here waits for a reply.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, X11Atom(connection, property),
                        X11Atom(connection, type), 32, static_cast<uint32_t>(values.size()),
                        values.data());
    xcb_flush(connection);
}

} // namespace app
