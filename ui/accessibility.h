// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nelt {

// Gives the program's own controls the roles a screen reader expects of them (the drawing
// area a canvas, the picture box an image, the chart a chart, the host a frame) and the
// drawing area a description that follows what is drawn. The names and the other
// descriptions are set by the windows, in Russian like the rest of their text. Call it once,
// before any window is made.
void InstallAccessibility();

}  // namespace nelt
