// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace nelt {

// The application's default error display: a message box with the error's text, titled with
// the program's file name; the event loop then goes on.
void ShowException(const std::exception& error);

// Where ShowException sends the title and text; the default opens the message box. Tests
// set their own to read what would be shown. Returns the previous one.
using TErrorDisplay = std::function<void(const QString& title, const QString& text)>;
TErrorDisplay SetErrorDisplay(TErrorDisplay display);

// Runs an event handler the way the window system runs it: an error ends the handler where
// it was raised and is shown; no exception travels on into Qt.
template <class Handler>
void RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

}  // namespace nelt
