// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nelt {

// The windows' layouts name the fonts their first platform had ("MS Sans Serif", "Tahoma").
// Where a system lacks one, this names an installed family with Cyrillic letters in its place,
// once, so that Qt does not search for a fallback each time a window is made.
void RegisterFontSubstitutes();

}  // namespace nelt
