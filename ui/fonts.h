// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace nelt {

// The windows' layouts name the fonts their first platform had ("MS Sans Serif", "Tahoma").
// Where a system lacks one, this names an installed family with Cyrillic letters in its place.
void RegisterFontSubstitutes();

// A form whose layout names a family this system lacks asks for its substitute by name: Qt
// looks a missing family up through fontconfig's fallbacks again for every script of its texts
// in every window, before it would try the substitute.
void UseInstalledFamily(QWidget& form);

}  // namespace nelt
