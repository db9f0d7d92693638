// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The few calls the file reader makes of the system, defined once per system
// (image_file_reader_posix.cpp, image_file_reader_windows.cpp).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace nelt {

// An open file: a descriptor on POSIX, a HANDLE on Windows.
using TSystemFile = std::intptr_t;
inline constexpr TSystemFile kNoSystemFile = -1;

// What the system says of an open file: a regular file of `size` bytes, or a pipe or device
// whose size is unknown.
struct TFileKind {
  bool regular = false;
  std::uint64_t size = 0;
};

// Opens the file named to read it. Throws EFOpenError where it cannot be opened (and
// EInvalidGraphic on Windows, which reads files on a disk only, for any other).
TSystemFile OpenSystemFile(const std::string& path);
// How long a pipe or device is waited for in all, from its opening: one whose writer sends a
// byte now and then, never falling silent, keeps us no longer than this.
inline constexpr std::chrono::seconds kLongestWaitForAFile{5};
using TReadDeadline = std::chrono::steady_clock::time_point;

// One read into [into, into + room): how many bytes came, 0 at the end of the file; `first`
// while nothing has come from it yet. `path` is the file's, for the error texts. Throws
// EReadError where reading fails, or a pipe or device falls silent or has still not sent what
// is asked for at `deadline`.
std::size_t ReadSystemFile(TSystemFile file, const std::string& path, std::uint8_t* into,
                           std::size_t room, bool first, TReadDeadline deadline);
TFileKind SystemFileKind(TSystemFile file, const std::string& path);
// Where a regular file's next read starts.
void SeekSystemFile(TSystemFile file, std::uint64_t offset);
void CloseSystemFile(TSystemFile file);

}  // namespace nelt
