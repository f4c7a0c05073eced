#include "platform/foreign_window.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Atoms the window manager lists as supported; more than any window manager lists.
constexpr uint32_t kMaxSupported = 4096;

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t existingAtom(xcb_connection_t* connection, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property of the given type, at most `limit` of them.
std::vector<uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                                 uint32_t limit) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, limit), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return {values, values + std::min<uint32_t>(uint32_t(count), limit)};
}

struct Activation {
    xcb_connection_t* connection;
    xcb_window_t root;
    xcb_atom_t activeWindow;
};

// Where to send the request for `window`: its root, when a running window manager there takes it.
std::optional<Activation> activationFor(WId window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || window == 0 || window > std::numeric_limits<xcb_window_t>::max())
        return std::nullopt;
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, xcb_window_t(window)), nullptr), &std::free);
    if (!tree)
        return std::nullopt;  // the window has gone
    const xcb_atom_t check = existingAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported = existingAtom(connection, "_NET_SUPPORTED");
    const xcb_atom_t activeWindow = existingAtom(connection, "_NET_ACTIVE_WINDOW");
    if (check == XCB_ATOM_NONE || supported == XCB_ATOM_NONE || activeWindow == XCB_ATOM_NONE)
        return std::nullopt;
    // A window manager that has ended leaves its properties behind; its check window names itself only
    // while it runs.
    const auto manager = property32(connection, tree->root, check, XCB_ATOM_WINDOW, 1);
    if (manager.size() != 1 || property32(connection, manager[0], check, XCB_ATOM_WINDOW, 1) != manager)
        return std::nullopt;
    const auto atoms = property32(connection, tree->root, supported, XCB_ATOM_ATOM, kMaxSupported);
    if (std::find(atoms.begin(), atoms.end(), activeWindow) == atoms.end())
        return std::nullopt;
    return Activation{connection, tree->root, activeWindow};
}

}  // namespace

namespace ostrel {

bool canActivateForeignWindow(WId window) { return activationFor(window).has_value(); }

bool activateForeignWindow(WId window, WId requester) {
    const auto activation = activationFor(window);
    if (!activation)
        return false;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window);
    request.type = activation->activeWindow;
    // Source 2: the user chose the window, as in a task bar, so the window manager does not weigh it as a
    // program stealing the focus.
    request.data.data32[0] = 2;
    request.data.data32[1] = XCB_CURRENT_TIME;
    request.data.data32[2] = requester <= std::numeric_limits<xcb_window_t>::max() ? xcb_window_t(requester) : 0;
    xcb_send_event(activation->connection, 0, activation->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(activation->connection);
    return true;
}

}  // namespace ostrel
