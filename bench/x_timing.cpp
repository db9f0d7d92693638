// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// x_timing: how long a program takes to put its pixels on an X server, as the server sees it.
// Pixels are the server's DAMAGE events; input is XTEST's, the same as a real device's.
//
//   x_timing start [--quiet MS] [--trace] -- PROGRAM [ARGUMENT...]
//     Starts the program (it keeps running, its output to /dev/null; its process id is
//     printed) and times, from just before it is started, the first and the last drawing
//     into the windows it creates.
//   x_timing click [--quiet MS] [--trace] WINDOW X Y
//     Clicks the left button at client point (X, Y) of the window and times, from the press,
//     the first and the last drawing anywhere on the screen (the window manager's included:
//     a caption is drawn by it).
//
// "Last" is the last drawing followed by MS milliseconds (400 unless told) of none. Prints
// "first_ms=F last_ms=L [pid=P]", and with --trace each drawing's time and rectangle on
// stderr; exits 1 with a line on stderr when nothing is drawn in 20 s.
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kNothingDrawnMs = 20000;
constexpr int kDefaultQuietMs = 400;
constexpr std::uint8_t kLeftButton = 1;
bool trace = false;  // every drawing to stderr, as it comes

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct TDisplay {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  std::uint32_t idMask = 0;
  std::uint8_t damageNotify = 0;  // the event code of DamageNotify on this server
};

std::optional<TDisplay> Connect() {
  int screenNumber = 0;
  TDisplay display;
  display.connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(display.connection)) {
    std::fputs("x_timing: cannot open the display\n", stderr);
    return std::nullopt;
  }
  const xcb_setup_t* setup = xcb_get_setup(display.connection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  display.root = screens.data->root;
  display.idMask = setup->resource_id_mask;
  const xcb_query_extension_reply_t* damage =
      xcb_get_extension_data(display.connection, &xcb_damage_id);
  const xcb_query_extension_reply_t* xtest =
      xcb_get_extension_data(display.connection, &xcb_test_id);
  if (!damage || !damage->present || !xtest || !xtest->present) {
    std::fputs("x_timing: the server has no DAMAGE or no XTEST extension\n", stderr);
    return std::nullopt;
  }
  display.damageNotify = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
  // A client must agree on the version before it may use the extension.
  std::free(xcb_damage_query_version_reply(
      display.connection,
      xcb_damage_query_version(display.connection, XCB_DAMAGE_MAJOR_VERSION,
                               XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  return display;
}

void Sync(const TDisplay& display) {
  std::free(xcb_get_input_focus_reply(display.connection, xcb_get_input_focus(display.connection),
                                      nullptr));
}

void WatchDrawing(const TDisplay& display, xcb_drawable_t drawable) {
  xcb_damage_create(display.connection, xcb_generate_id(display.connection), drawable,
                    XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  xcb_flush(display.connection);
}

// The client (its resource-id base) that made the window manager's check window: the windows
// it makes, frames among them, are not the program's.
std::uint32_t WindowManagerBase(const TDisplay& display) {
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  const Owned<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(display.connection,
                            xcb_intern_atom(display.connection, 0, sizeof name - 1, name), nullptr),
      &std::free);
  if (!atom) return 0;
  const Owned<xcb_get_property_reply_t> property(
      xcb_get_property_reply(
          display.connection,
          xcb_get_property(display.connection, 0, display.root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
          nullptr),
      &std::free);
  if (!property || xcb_get_property_value_length(property.get()) < 4) return 0;
  xcb_window_t check = 0;
  std::memcpy(&check, xcb_get_property_value(property.get()), sizeof check);
  return check & ~display.idMask;
}

struct TTimes {
  double firstMs = -1;
  double lastMs = -1;
};

// Reads events until quietMs pass with no drawing after the first, or firstWithinMs with none
// at all; a connection that breaks gives nothing. onCreated sees every new child of the root
// window.
template <typename OnCreated>
std::optional<TTimes> TimeDrawing(const TDisplay& display, Clock::time_point start, int quietMs,
                                  int firstWithinMs, OnCreated onCreated) {
  TTimes times;
  pollfd watched{xcb_get_file_descriptor(display.connection), POLLIN, 0};
  for (;;) {
    while (xcb_generic_event_t* raw = xcb_poll_for_event(display.connection)) {
      const Owned<xcb_generic_event_t> event(raw, &std::free);
      const std::uint8_t type = event->response_type & 0x7f;
      if (type == display.damageNotify) {
        times.lastMs = MsSince(start);
        if (trace) {
          const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(raw);
          std::fprintf(stderr, "%9.3f ms  %ux%u+%d+%d\n", times.lastMs, damage->area.width,
                       damage->area.height, damage->area.x, damage->area.y);
        }
        if (times.firstMs < 0) times.firstMs = times.lastMs;
      } else if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(raw);
        if (created->parent == display.root) onCreated(created->window);
      }
    }
    if (xcb_connection_has_error(display.connection)) {
      std::fputs("x_timing: the connection to the display broke\n", stderr);
      return std::nullopt;
    }
    const double waited = MsSince(start);
    const double deadline = times.firstMs < 0 ? firstWithinMs : times.lastMs + quietMs;
    if (waited >= deadline) break;
    poll(&watched, 1, static_cast<int>(deadline - waited) + 1);
  }
  return times;
}

// The times of what the program was expected to draw, or nothing with a line saying why.
std::optional<TTimes> Drawn(std::optional<TTimes> times) {
  if (times && times->firstMs < 0) {
    std::fputs("x_timing: nothing was drawn\n", stderr);
    return std::nullopt;
  }
  return times;
}

int Start(const TDisplay& display, int quietMs, char** program) {
  const std::uint32_t select = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(display.connection, display.root, XCB_CW_EVENT_MASK, &select);
  const std::uint32_t managerBase = WindowManagerBase(display);
  const std::uint32_t ownBase = xcb_generate_id(display.connection) & ~display.idMask;
  Sync(display);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("x_timing: fork");
    return 1;
  }
  if (child == 0) {
    // Its output is not ours: whoever reads ours would wait for the program to end. Only
    // a failure to start it is still said, on our own stderr.
    const int errors = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    execvp(program[0], program);
    dprintf(errors, "x_timing: cannot start %s: %s\n", program[0], std::strerror(errno));
    _exit(127);
  }
  // The program's first window is made, then mapped, then exposed by the window manager, and
  // only then drawn into: the watch is in place long before.
  const auto times =
      Drawn(TimeDrawing(display, start, quietMs, kNothingDrawnMs, [&](xcb_window_t window) {
        const std::uint32_t base = window & ~display.idMask;
        if (base != managerBase && base != ownBase) WatchDrawing(display, window);
      }));
  if (!times) {
    kill(child, SIGTERM);  // nobody else knows of it
    return 1;
  }
  std::printf("first_ms=%.3f last_ms=%.3f pid=%d\n", times->firstMs, times->lastMs,
              static_cast<int>(child));
  return 0;
}

int Click(const TDisplay& display, int quietMs, xcb_window_t window, int x, int y) {
  const Owned<xcb_translate_coordinates_reply_t> onRoot(
      xcb_translate_coordinates_reply(
          display.connection,
          xcb_translate_coordinates(display.connection, window, display.root,
                                    static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)),
          nullptr),
      &std::free);
  if (!onRoot) {
    std::fputs("x_timing: no such window\n", stderr);
    return 1;
  }
  WatchDrawing(display, display.root);
  // The pointer is moved there first, and what hovering draws is let finish, untimed.
  xcb_test_fake_input(display.connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, display.root,
                      onRoot->dst_x, onRoot->dst_y, 0);
  xcb_flush(display.connection);
  // Moving it may draw nothing at all (it was there already): then a quiet spell is enough.
  TimeDrawing(display, Clock::now(), quietMs, quietMs, [](xcb_window_t) {});
  const Clock::time_point start = Clock::now();
  xcb_test_fake_input(display.connection, XCB_BUTTON_PRESS, kLeftButton, XCB_CURRENT_TIME,
                      display.root, 0, 0, 0);
  xcb_test_fake_input(display.connection, XCB_BUTTON_RELEASE, kLeftButton, XCB_CURRENT_TIME,
                      display.root, 0, 0, 0);
  xcb_flush(display.connection);
  const auto times =
      Drawn(TimeDrawing(display, start, quietMs, kNothingDrawnMs, [](xcb_window_t) {}));
  if (!times) return 1;
  std::printf("first_ms=%.3f last_ms=%.3f\n", times->firstMs, times->lastMs);
  return 0;
}

int Usage() {
  std::fputs(
      "usage: x_timing start [--quiet MS] [--trace] -- PROGRAM [ARGUMENT...]\n"
      "       x_timing click [--quiet MS] [--trace] WINDOW X Y\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  int next = 2;
  int quietMs = kDefaultQuietMs;
  for (;;) {
    if (next + 1 < argc && std::strcmp(argv[next], "--quiet") == 0) {
      quietMs = std::atoi(argv[next + 1]);
      next += 2;
    } else if (next < argc && std::strcmp(argv[next], "--trace") == 0) {
      trace = true;
      ++next;
    } else {
      break;
    }
  }
  if (quietMs <= 0) return Usage();
  const std::optional<TDisplay> display = Connect();
  if (!display) return 1;
  if (mode == "start" && next + 1 < argc && std::strcmp(argv[next], "--") == 0)
    return Start(*display, quietMs, argv + next + 1);
  if (mode == "click" && argc - next == 3)
    return Click(*display, quietMs, static_cast<xcb_window_t>(std::strtoul(argv[next], nullptr, 0)),
                 std::atoi(argv[next + 1]), std::atoi(argv[next + 2]));
  return Usage();
}
