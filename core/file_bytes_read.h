// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

#include "core/file_bytes.h"

namespace nelt {

// Reads into [into, into + room): how many bytes came, 0 at the end of the file. Throws
// EReadError when reading fails.
using TReadSome = std::function<std::size_t(std::uint8_t* into, std::size_t room)>;

// What the system says of an open file: a regular file of `size` bytes, or a pipe or device
// whose size is unknown.
struct TFileKind {
  bool regular = false;
  std::uint64_t size = 0;
};
using TAskKind = std::function<TFileKind()>;

// Most image files come whole in this first read.
inline constexpr std::size_t kFirstReadBytes = 64 * 1024;

// The reading that every system's file routine shares, once the file is open. Judges the
// headers as soon as they arrive and stops reading at the end of what they describe. A file
// that the first read brings whole is done with; only one that needs more asks the system what
// kind of file it is.
TFileBytes ReadImageBytes(const TReadSome& readSome, const TAskKind& askKind);

}  // namespace nelt
