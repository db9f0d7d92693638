// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <span>

#include "core/bitmap.h"
#include "core/bmp_decoder.h"
#include "core/file_bytes.h"
#include "core/file_bytes_read.h"

namespace nelt {
namespace {

// Most image files fit in this and take a single read.
constexpr std::uint64_t kFirstReadBytes = 256 * 1024;
// A pipe or device gets room as its bytes come, at least this much more each time.
constexpr std::size_t kPipeChunk = 64 * 1024;

}  // namespace

// Reading stops at the end of the file or, once the headers have been judged, at the end of
// what they describe. A regular file's size is known, and a small one comes whole in the first
// read; a pipe or device is judged by its first bytes.
TFileBytes ReadImageBytes(bool regular, std::uint64_t size,
                                         const TReadSome& readSome) {
  if (regular && size > kMaxImageFileBytes) throw EInvalidGraphic(kInvalidBitmapText);
  std::uint64_t end = regular ? size : kMaxImageFileBytes;
  bool judged = false;
  TFileBytes bytes;
  std::size_t have = 0;
  while (have < end) {
    const std::uint64_t want =
        judged ? end : std::min<std::uint64_t>(end, regular ? kFirstReadBytes : kBmpHeadBytes);
    if (have >= want) break;
    const std::size_t room = static_cast<std::size_t>(
        regular ? want : std::min<std::uint64_t>(want, std::max(2 * have, have + kPipeChunk)));
    if (bytes.size() < room) bytes.resize(room);
    const std::size_t got = readSome(bytes.data() + have, room - have);
    if (got == 0) break;
    have += got;
    if (judged) continue;
    std::uint64_t extent = 0;
    switch (BmpExtent(std::span(bytes.data(), have), extent)) {
      case BmpStatus::NotValid: throw EInvalidGraphic(kInvalidBitmapText);
      case BmpStatus::Ok:
        judged = true;
        end = std::min(end, extent);
        break;
      case BmpStatus::Truncated: break;  // too few bytes yet to tell
    }
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace nelt
