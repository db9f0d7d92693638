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

// A pipe or device gets room as its bytes come, at least this much more each time.
constexpr std::size_t kPipeChunk = 64 * 1024;

// Whether the headers among the bytes so far tell where the image ends: throws if they already
// show it is no bitmap.
bool Judge(const TFileBytes& bytes, std::size_t have, std::uint64_t& extent) {
  switch (BmpExtent(std::span(bytes.data(), have), extent)) {
    case BmpStatus::NotValid: throw EInvalidGraphic(kInvalidBitmapText);
    case BmpStatus::Ok: return true;
    case BmpStatus::Truncated: return false;  // too few bytes yet to tell
  }
  return false;
}

}  // namespace

// Reading stops at the end of the file or, once the headers have been judged, at the end of
// what they describe. A regular file's size is known, and the rest of a large one comes in one
// more read; a pipe or device is read as its bytes come.
TFileBytes ReadImageBytes(const TReadSome& readSome, const TAskKind& askKind) {
  TFileBytes bytes(kFirstReadBytes);
  std::size_t have = readSome(bytes.data(), bytes.size());
  std::uint64_t extent = 0;
  bool judged = have > 0 && Judge(bytes, have, extent);
  if (have == 0 || (judged && extent <= have)) {
    bytes.resize(judged ? static_cast<std::size_t>(extent) : have);
    return bytes;
  }

  const TFileKind kind = askKind();
  if (kind.regular && kind.size > kMaxImageFileBytes) throw EInvalidGraphic(kInvalidBitmapText);
  std::uint64_t end = kind.regular ? kind.size : kMaxImageFileBytes;
  if (judged) end = std::min(end, extent);
  while (have < end) {
    const std::uint64_t want = judged ? end : std::min<std::uint64_t>(end, have + kBmpHeadBytes);
    if (have >= want) break;
    const std::size_t room = static_cast<std::size_t>(
        kind.regular ? want : std::min<std::uint64_t>(want, std::max(2 * have, have + kPipeChunk)));
    if (bytes.size() < room) bytes.resize(room);
    const std::size_t got = readSome(bytes.data() + have, room - have);
    if (got == 0) break;
    have += got;
    if (!judged && Judge(bytes, have, extent)) {
      judged = true;
      end = std::min(end, extent);
    }
  }
  bytes.resize(std::min<std::uint64_t>(have, end));
  return bytes;
}

}  // namespace nelt
