// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/window_manager.h"

namespace nelt {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

void OfferOnlyMoveAndClose(QWidget& window) {
  // Another window system under the same build (Wayland, or offscreen, which answers for X11
  // without a connection of its own): Qt's flags say it there.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  // Openbox, like some other window managers, ignores the Motif hints' functions and lets a
  // dialog be minimized (and with it its owners, with no task bar to bring them back); it
  // offers neither minimizing nor maximizing to a toolbar. Window managers that know the
  // dialog type better than that read the Motif hints Qt sets and keep the close box.
  const xcb_atom_t type = Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
  xcb_flush(connection);
}

}  // namespace nelt
