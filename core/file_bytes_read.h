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

// The reading that every system's file routine shares, once the file is open: a regular file
// of `size` bytes, or a pipe or device whose size is unknown. Judges the headers as soon as
// they arrive and stops reading at the end of what they describe.
TFileBytes ReadImageBytes(bool regular, std::uint64_t size,
                                         const TReadSome& readSome);

}  // namespace nelt
