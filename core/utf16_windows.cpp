// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf16.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <climits>

namespace nelt {

// Converts text between UTF-8 and UTF-16 through the Windows calls, each conversion asking for the
// length first and then filling a string of that size. System error messages take the same path to
// UTF-8.
std::wstring WideFromUtf8(const std::string& text) {
  // The call fails on a size of 0, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(const wchar_t* wide, std::size_t count) {
  if (count == 0) return {};
  const int size = static_cast<int>(std::min<std::size_t>(count, INT_MAX));
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, size, text.data(), length, nullptr, nullptr);
  return text;
}

std::string SystemReason(unsigned long error) {
  wchar_t* message = nullptr;
  // With ALLOCATE_BUFFER the system writes the address of its own buffer into message, hence the
  // cast; LocalFree releases it.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  if (length == 0 || message == nullptr) return "System error " + std::to_string(error);
  // "Denied.\r\n" has length 9 and keeps 7.
  std::size_t kept = length;
  while (kept > 0 && (message[kept - 1] == L'\r' || message[kept - 1] == L'\n')) --kept;
  std::string reason = Utf8FromWide(message, kept);
  ::LocalFree(message);
  return reason;
}

}  // namespace nelt
