// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// x_ping WINDOW X Y TIMEOUT_MS: asks an X11 client whether it still handles events, and exits
// 0 when it answers within the time, 1 when it does not. The question is the first step of a
// drag and drop (XDND) over client point (X, Y) of the window, then cancelled: every Qt window
// answers it straight to the asking window, also while a modal window blocks it, which a
// _NET_WM_PING does not (its answer goes only to the window manager).
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint32_t kXdndVersion = 5;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void Send(xcb_connection_t* connection, xcb_window_t target, xcb_atom_t type, std::uint32_t d0,
          std::uint32_t d1, std::uint32_t d2, std::uint32_t d3, std::uint32_t d4) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = target;
  message.type = type;
  message.data.data32[0] = d0;
  message.data.data32[1] = d1;
  message.data.data32[2] = d2;
  message.data.data32[3] = d3;
  message.data.data32[4] = d4;
  xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: x_ping WINDOW X Y TIMEOUT_MS\n");
    return 2;
  }
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  const auto x = static_cast<std::int16_t>(std::atoi(argv[2]));
  const auto y = static_cast<std::int16_t>(std::atoi(argv[3]));
  const int timeoutMs = std::atoi(argv[4]);
  int screenNumber = 0;
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connected(
      xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
  xcb_connection_t* connection = connected.get();
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "x_ping: cannot open the display\n");
    return 2;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;

  // The drag's source: a window of ours that nobody sees.
  const xcb_window_t source = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, root, -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> onRoot(
      xcb_translate_coordinates_reply(
          connection, xcb_translate_coordinates(connection, window, root, x, y), nullptr),
      &std::free);
  if (!onRoot) {
    std::fprintf(stderr, "x_ping: no window %s\n", argv[1]);
    return 1;
  }
  const xcb_atom_t enter = Atom(connection, "XdndEnter");
  const xcb_atom_t position = Atom(connection, "XdndPosition");
  const xcb_atom_t status = Atom(connection, "XdndStatus");
  const xcb_atom_t leave = Atom(connection, "XdndLeave");
  const xcb_atom_t copy = Atom(connection, "XdndActionCopy");
  const xcb_atom_t text = Atom(connection, "text/plain");
  const auto rootX = static_cast<std::uint16_t>(onRoot->dst_x);
  const auto rootY = static_cast<std::uint16_t>(onRoot->dst_y);
  Send(connection, window, enter, source, kXdndVersion << 24, text, XCB_ATOM_NONE, XCB_ATOM_NONE);
  Send(connection, window, position, source, 0, (std::uint32_t{rootX} << 16) | rootY,
       XCB_CURRENT_TIME, copy);
  xcb_flush(connection);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool answered = false;
  while (!answered && !xcb_connection_has_error(connection)) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
      if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) continue;
      const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
      if (answer->type == status && answer->data.data32[0] == window) answered = true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (answered || left.count() <= 0) break;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&descriptor, 1, static_cast<int>(left.count()));
  }
  Send(connection, window, leave, source, 0, 0, 0, 0);
  xcb_destroy_window(connection, source);
  xcb_flush(connection);
  return answered ? 0 : 1;
}
