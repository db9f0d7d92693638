// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

namespace nelt::bench {

// What a click leaves to the event loop (layout requests, the repaint), done: the end of a
// click the benchmarks measure.
inline void FinishTheClick() {
  for (int pass = 0; pass < 2; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace nelt::bench
