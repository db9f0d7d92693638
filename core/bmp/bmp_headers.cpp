// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bmp/bmp_headers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace nelt {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;      // OS/2 1.x BITMAPCOREHEADER
constexpr std::size_t kInfoHeaderSize = 40;      // Windows BITMAPINFOHEADER
constexpr std::size_t kMinOs2v2HeaderSize = 16;  // OS/2 2.x headers may stop after any field
constexpr std::size_t kMaxOs2v2HeaderSize = 64;
constexpr std::size_t kMaxHeaderSize = 124;  // BITMAPV5HEADER
constexpr std::size_t kV4HeaderSize = 108;
constexpr std::size_t kColorSpaceField = 56;            // in V4 and V5 headers
constexpr std::uint32_t kProfileEmbedded = 0x4D424544;  // 'MBED'

std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

// A mask must be one run of bits to describe a channel.
bool IsContiguous(std::uint32_t mask) {
  const std::uint32_t max = mask ? mask >> std::countr_zero(mask) : 0;
  return (max & (max + 1)) == 0;
}

// "BM", where the pixels start, and the size of the info header that follows.
BmpStatus ReadFileHeader(TByteSource& file, TBmpHeaders& headers, std::uint32_t& headerSize) {
  const std::span<const std::uint8_t> bytes = file.Bytes(0, kFileHeaderSize + 4);
  if (bytes.size() < kFileHeaderSize) return BmpStatus::Truncated;
  if (bytes[0] != 'B' || bytes[1] != 'M') return BmpStatus::NotValid;
  headers.pixelOffset = U32(&bytes[10]);
  if (bytes.size() < kFileHeaderSize + 4) return BmpStatus::Truncated;
  headerSize = U32(&bytes[kFileHeaderSize]);
  switch (headerSize) {
    case kCoreHeaderSize: headers.kind = BmpHeaderKind::Core; break;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124: headers.kind = BmpHeaderKind::Windows; break;
    default:
      if (headerSize < kMinOs2v2HeaderSize || headerSize > kMaxOs2v2HeaderSize)
        return BmpStatus::NotValid;
      headers.kind = BmpHeaderKind::Os2v2;
  }
  headers.tableOffset = kFileHeaderSize + headerSize;
  return BmpStatus::Ok;
}

// OS/2 1.x: 16-bit sizes, no compression.
void ReadCoreHeader(const std::uint8_t* header, TBmpHeaders& headers, std::uint16_t& planes) {
  headers.width = U16(header + 4);
  headers.height = U16(header + 6);
  planes = U16(header + 8);
  headers.bitsPerPixel = U16(header + 10);
}

// Windows headers and OS/2 2.x ones, which share their first fields; an OS/2 2.x header may
// stop after any of them.
void ReadInfoHeader(const std::uint8_t* header, std::uint32_t size, TBmpHeaders& headers,
                    std::uint16_t& planes) {
  headers.width = I32(header + 4);
  headers.height = I32(header + 8);
  planes = U16(header + 12);
  headers.bitsPerPixel = U16(header + 14);
  if (size >= 20) headers.compression = U32(header + 16);
  if (size >= 36) headers.colorsUsed = U32(header + 32);
}

BmpStatus CheckDepthAndCompression(const TBmpHeaders& headers) {
  const unsigned bpp = headers.bitsPerPixel;
  switch (headers.compression) {
    case kBmpRgb:
      return (bpp == 1 || bpp == 2 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32)
                 ? BmpStatus::Ok
                 : BmpStatus::NotValid;
    case kBmpRle8: return bpp == 8 && !headers.topDown ? BmpStatus::Ok : BmpStatus::NotValid;
    case kBmpRle4: return bpp == 4 && !headers.topDown ? BmpStatus::Ok : BmpStatus::NotValid;
    case kBmpBitfields:
    case kBmpAlphaBitfields:
      if (headers.kind == BmpHeaderKind::Os2v2) return BmpStatus::NotValid;
      return bpp == 16 || bpp == 32 ? BmpStatus::Ok : BmpStatus::NotValid;
    default: return BmpStatus::NotValid;
  }
}

// Bit fields come inside V2 and later headers (`header`, from the info header's start), or as
// a table after a 40-byte one.
BmpStatus ReadMasks(TByteSource& file, const std::uint8_t* header, TBmpHeaders& headers) {
  const bool explicitMasks =
      headers.compression == kBmpBitfields || headers.compression == kBmpAlphaBitfields;
  if (!explicitMasks) {
    if (headers.bitsPerPixel == 16) headers.masks = {0x7C00, 0x03E0, 0x001F};
    if (headers.bitsPerPixel == 32) headers.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    return BmpStatus::Ok;
  }
  const std::uint8_t* masks = header + kInfoHeaderSize;
  if (headers.tableOffset == kFileHeaderSize + kInfoHeaderSize) {
    const std::size_t tableSize = headers.compression == kBmpAlphaBitfields ? 16 : 12;
    const std::span<const std::uint8_t> table = file.Bytes(headers.tableOffset, tableSize);
    if (table.size() < tableSize) return BmpStatus::Truncated;
    masks = table.data();
    headers.tableOffset += tableSize;
  }
  for (std::size_t i = 0; i < 3; ++i) headers.masks[i] = U32(masks + 4 * i);

  for (std::uint32_t mask : headers.masks) {
    if (headers.bitsPerPixel < 32 && (mask >> headers.bitsPerPixel) != 0)
      return BmpStatus::NotValid;
    if (!IsContiguous(mask)) return BmpStatus::NotValid;
  }
  return BmpStatus::Ok;
}

// The palette runs from the end of the headers up to the pixel data, holding the colours the
// header declares (all 2^bpp when it declares none), never more than 2^bpp and never past the
// pixel data.
BmpStatus ReadPalette(TByteSource& file, TBmpHeaders& headers) {
  if (headers.bitsPerPixel > 8) return BmpStatus::Ok;
  const std::uint64_t entrySize = headers.kind == BmpHeaderKind::Core ? 3 : 4;
  const std::uint64_t depthColors = std::uint64_t{1} << headers.bitsPerPixel;
  std::uint64_t count = headers.colorsUsed == 0
                            ? depthColors
                            : std::min<std::uint64_t>(headers.colorsUsed, depthColors);
  count = std::min(count, (headers.pixelOffset - headers.tableOffset) / entrySize);
  if (count == 0) return BmpStatus::NotValid;
  const auto tableSize = static_cast<std::size_t>(count * entrySize);
  const std::span<const std::uint8_t> table = file.Bytes(headers.tableOffset, tableSize);
  if (table.size() < tableSize) return BmpStatus::Truncated;

  headers.palette.size = static_cast<unsigned>(count);
  const std::uint8_t* entry = table.data();
  for (std::size_t i = 0; i < headers.palette.size; ++i, entry += entrySize)
    headers.palette.colors[i] = RgbColor(entry[2], entry[1], entry[0]);
  return BmpStatus::Ok;
}

}  // namespace

BmpStatus ReadBmpHeaders(TByteSource& file, TBmpHeaders& headers) {
  std::uint32_t headerSize = 0;
  if (BmpStatus s = ReadFileHeader(file, headers, headerSize); s != BmpStatus::Ok) return s;
  const std::span<const std::uint8_t> bytes = file.Bytes(kFileHeaderSize, headerSize);
  if (bytes.size() < headerSize) return BmpStatus::Truncated;
  // Kept here: the source's bytes last only until its next call.
  std::array<std::uint8_t, kMaxHeaderSize> header{};
  std::memcpy(header.data(), bytes.data(), headerSize);

  std::uint16_t planes = 0;
  if (headers.kind == BmpHeaderKind::Core)
    ReadCoreHeader(header.data(), headers, planes);
  else
    ReadInfoHeader(header.data(), headerSize, headers, planes);
  // We apply no colour management, so the colours such a file means are out of reach.
  if (headerSize >= kV4HeaderSize && U32(&header[kColorSpaceField]) == kProfileEmbedded)
    return BmpStatus::NotValid;
  if (headers.height < 0) {
    headers.topDown = true;
    headers.height = -headers.height;
  }
  if (planes != 1) return BmpStatus::NotValid;
  if (headers.width < 1 || headers.height < 1) return BmpStatus::NotValid;

  if (BmpStatus s = CheckDepthAndCompression(headers); s != BmpStatus::Ok) return s;
  if (BmpStatus s = ReadMasks(file, header.data(), headers); s != BmpStatus::Ok) return s;
  if (headers.pixelOffset < headers.tableOffset) return BmpStatus::NotValid;
  return ReadPalette(file, headers);
}

}  // namespace nelt
