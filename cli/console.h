// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace nelt {

// The command line's words in UTF-8, as the program takes every name: on Windows from the
// system's UTF-16 command line, since argv there is in the local code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Writes the standard output as the bytes given, so lines end in "\n" on every system.
void UseBinaryOutput();

// Whether the standard output is a terminal, where a reader watches the lines come.
bool OutputIsTerminal();

}  // namespace nelt
