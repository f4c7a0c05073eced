#pragma once
// Bringing another program's window forward. Only X11 gives a program a way to ask for that: the request
// _NET_ACTIVE_WINDOW of the freedesktop window-manager conventions, which a running window manager takes
// when it lists it as supported. Elsewhere, and without such a window manager, it cannot be done.
#include <QtGui/qwindowdefs.h>

namespace ostrel {

// Whether `window` exists and the window manager takes requests to make it the active one.
bool canActivateForeignWindow(WId window);

// Asks the window manager to make `window` the active one, for the user, who asked for it in `requester`;
// false when there is no one to ask.
bool activateForeignWindow(WId window, WId requester);

}  // namespace ostrel
