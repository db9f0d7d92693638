// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nelt {

// Gives the program's own controls the roles a screen reader expects of them (the drawing
// area a canvas, the picture box an image, the chart a chart, the iteration slider's pair a
// group, the host a frame), the drawing area a description that follows what is drawn, and
// the iteration slider the name and description of the iteration it is at, a value that holds
// while it is disabled, and the chart as what it controls. The other names and descriptions
// are set by the windows, in Russian like the rest of their text. Call it once, before any
// window is made.
void InstallAccessibility();

}  // namespace nelt
