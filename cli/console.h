// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace nelt {

// The command line's words in UTF-8, as the program takes every name: on Windows from the
// system's UTF-16 command line, since argv there is in the local code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// The names with each wildcard pattern ('*', '?' in its last part) replaced by the names it
// matches, in the order a directory listing sorts them; a pattern that matches nothing stays
// as written. On Windows the program expands them itself, as the shell passes them on; on
// POSIX the shell has expanded them already.
std::vector<std::string> ExpandWildcards(std::vector<std::string> names);

// Makes `directory` the current one; false, with the system's own words for why, when it
// cannot.
bool ChangeDirectory(const std::string& directory, std::string& reason);

// Writes the standard output as the bytes given, so lines end in "\n" on every system.
void UseBinaryOutput();

// Whether the standard output is a terminal, where a reader watches the lines come.
bool OutputIsTerminal();

// Writes UTF-8 text to `stream` (the standard output or error): a pipe or a file gets its
// bytes, a console the characters they are (on Windows in UTF-16, as a console takes them
// whatever its code page). False when it was not written.
bool WriteText(std::FILE* stream, const std::string& text);

}  // namespace nelt
