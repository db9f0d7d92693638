// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text between the program's UTF-8 and the UTF-16 of the Windows system calls, and the
// system's own texts.
#if defined(_WIN32)
#include <cstddef>
#include <string>

namespace nelt {

// Bytes that are not UTF-8 become U+FFFD, which names no file the user has.
std::wstring WideFromUtf8(const std::string& text);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(const wchar_t* wide, std::size_t count);
// The system's own words for an error code (GetLastError's), in UTF-8, without the line break
// they end in.
std::string SystemReason(unsigned long error);

}  // namespace nelt
#endif
