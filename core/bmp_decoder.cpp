// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The 24-bit rows are built in three versions on x86-64 (core/cpu_versions.h): byte shuffles
// (SSSE3) take half the instructions the baseline x86-64 needs, twice as wide ones (AVX2) half
// as many again, and a 24-bit file's black bits are most of what recognizing it costs.
#include "core/cpu_versions.h"

namespace nelt {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;      // OS/2 1.x BITMAPCOREHEADER
constexpr std::size_t kInfoHeaderSize = 40;      // Windows BITMAPINFOHEADER
constexpr std::size_t kMinOs2v2HeaderSize = 16;  // OS/2 2.x headers may stop after any field
constexpr std::size_t kMaxOs2v2HeaderSize = 64;

enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitfields = 3,  // on OS/2 2.x headers: Huffman 1D, which we do not read
  kJpeg = 4,       // on OS/2 2.x headers: RLE24, which we do not read
  kPng = 5,
  kAlphaBitfields = 6,
};

enum class HeaderKind { Core, Os2v2, Windows };

constexpr std::size_t kV4HeaderSize = 108;
constexpr std::size_t kColorSpaceField = 56;            // in V4 and V5 headers
constexpr std::uint32_t kProfileEmbedded = 0x4D424544;  // 'MBED'

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

bool Has(Bytes file, std::uint64_t offset, std::uint64_t count) {
  return offset <= file.size() && count <= file.size() - offset;
}

// One colour channel of a bit-field pixel as 8 bits. Channels of up to 16 bits are scaled
// with rounding, v * 255 / max (a 5-bit 31 gives 255, 16 gives 132), through a table; wider
// ones, which only 32-bit pixels can hold, keep their top 8 bits.
class TChannel {
 public:
  explicit TChannel(std::uint32_t mask)
      : mask_(mask),
        shift_(mask ? std::countr_zero(mask) : 0),
        max_(mask >> shift_),
        width_(std::bit_width(max_)) {
    if (max_ > 0 && max_ <= kLookupLimit) {
      lookup_.resize(std::size_t{max_} + 1);
      for (std::uint32_t v = 0; v <= max_; ++v) lookup_[v] = Widen(v);
    }
  }
  // A mask must be one run of bits to describe a channel.
  static bool IsContiguous(std::uint32_t mask) {
    const std::uint32_t max = mask ? mask >> std::countr_zero(mask) : 0;
    return (max & (max + 1)) == 0;
  }

  std::uint8_t Of(std::uint32_t pixel) const {
    const std::uint32_t v = (pixel & mask_) >> shift_;
    return lookup_.empty() ? Widen(v) : lookup_[v];
  }

 private:
  static constexpr std::uint32_t kLookupLimit = 0xFFFF;
  std::uint8_t Widen(std::uint32_t v) const {
    if (max_ == 0) return 0;
    if (max_ > kLookupLimit) return static_cast<std::uint8_t>(v >> (width_ - 8));
    return static_cast<std::uint8_t>((v * 255 + max_ / 2) / max_);
  }
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  std::uint32_t max_ = 0;
  int width_ = 0;
  std::vector<std::uint8_t> lookup_;
};

// What the headers say, checked: dimensions within limits, a known bit depth and compression.
struct TLayout {
  HeaderKind kind = HeaderKind::Windows;
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool topDown = false;
  unsigned bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;
  std::uint64_t tableOffset = 0;  // where bit fields or the palette may follow the header
  std::uint64_t pixelOffset = 0;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue
};

// Only the first `size` colours are set, and no other is read: every index is checked against
// the size first.
struct TPalette {
  std::array<TColor, 256> colors;
  unsigned size = 0;
};

bool IsRunLength(const TLayout& layout) {
  return layout.compression == kRle8 || layout.compression == kRle4;
}

std::uint64_t Stride(const TLayout& layout) {
  return (static_cast<std::uint64_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
}

BmpStatus ReadFileAndInfoHeaders(Bytes file, TLayout& layout) {
  if (file.size() < kFileHeaderSize) return BmpStatus::Truncated;
  if (file[0] != 'B' || file[1] != 'M') return BmpStatus::NotValid;
  layout.pixelOffset = U32(&file[10]);

  if (!Has(file, kFileHeaderSize, 4)) return BmpStatus::Truncated;
  const std::uint32_t headerSize = U32(&file[kFileHeaderSize]);
  switch (headerSize) {
    case kCoreHeaderSize: layout.kind = HeaderKind::Core; break;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124: layout.kind = HeaderKind::Windows; break;
    default:
      if (headerSize < kMinOs2v2HeaderSize || headerSize > kMaxOs2v2HeaderSize)
        return BmpStatus::NotValid;
      layout.kind = HeaderKind::Os2v2;
  }
  if (!Has(file, kFileHeaderSize, headerSize)) return BmpStatus::Truncated;
  const std::uint8_t* header = &file[kFileHeaderSize];
  layout.tableOffset = kFileHeaderSize + headerSize;

  std::uint16_t planes = 0;
  if (layout.kind == HeaderKind::Core) {
    layout.width = U16(header + 4);
    layout.height = U16(header + 6);
    planes = U16(header + 8);
    layout.bitsPerPixel = U16(header + 10);
  } else {
    layout.width = I32(header + 4);
    layout.height = I32(header + 8);
    planes = U16(header + 12);
    layout.bitsPerPixel = U16(header + 14);
    if (headerSize >= 20) layout.compression = U32(header + 16);
    if (headerSize >= 36) layout.colorsUsed = U32(header + 32);
  }
  // We apply no colour management, so the colours such a file means are out of reach.
  if (headerSize >= kV4HeaderSize && U32(header + kColorSpaceField) == kProfileEmbedded)
    return BmpStatus::NotValid;
  if (layout.height < 0) {
    layout.topDown = true;
    layout.height = -layout.height;
  }

  if (planes != 1) return BmpStatus::NotValid;
  if (layout.width < 1 || layout.height < 1) return BmpStatus::NotValid;
  if (layout.width > kMaxBmpSide || layout.height > kMaxBmpSide) return BmpStatus::NotValid;
  if (layout.width * layout.height > kMaxBmpPixels) return BmpStatus::NotValid;
  return BmpStatus::Ok;
}

BmpStatus CheckDepthAndCompression(const TLayout& layout) {
  const unsigned bpp = layout.bitsPerPixel;
  const bool os2v2 = layout.kind == HeaderKind::Os2v2;
  switch (layout.compression) {
    case kRgb:
      return (bpp == 1 || bpp == 2 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32)
                 ? BmpStatus::Ok
                 : BmpStatus::NotValid;
    case kRle8: return bpp == 8 && !layout.topDown ? BmpStatus::Ok : BmpStatus::NotValid;
    case kRle4: return bpp == 4 && !layout.topDown ? BmpStatus::Ok : BmpStatus::NotValid;
    case kBitfields:
    case kAlphaBitfields:
      if (os2v2) return BmpStatus::NotValid;
      return bpp == 16 || bpp == 32 ? BmpStatus::Ok : BmpStatus::NotValid;
    default: return BmpStatus::NotValid;
  }
}

// Bit fields come inside V2 and later headers, or as a table after a 40-byte one.
BmpStatus ReadMasks(Bytes file, TLayout& layout) {
  const bool explicitMasks =
      layout.compression == kBitfields || layout.compression == kAlphaBitfields;
  if (!explicitMasks) {
    if (layout.bitsPerPixel == 16) layout.masks = {0x7C00, 0x03E0, 0x001F};
    if (layout.bitsPerPixel == 32) layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    return BmpStatus::Ok;
  }
  const std::uint64_t maskOffset = kFileHeaderSize + kInfoHeaderSize;
  if (layout.tableOffset == maskOffset) {
    const std::uint64_t tableSize = layout.compression == kAlphaBitfields ? 16 : 12;
    if (!Has(file, maskOffset, tableSize)) return BmpStatus::Truncated;
    layout.tableOffset += tableSize;
  }
  for (std::size_t i = 0; i < 3; ++i) layout.masks[i] = U32(&file[maskOffset + 4 * i]);

  for (std::uint32_t mask : layout.masks) {
    if (layout.bitsPerPixel < 32 && (mask >> layout.bitsPerPixel) != 0) return BmpStatus::NotValid;
    if (!TChannel::IsContiguous(mask)) return BmpStatus::NotValid;
  }
  return BmpStatus::Ok;
}

// The palette runs from the end of the headers up to the pixel data, holding the colours the
// header declares (all 2^bpp when it declares none), never more than 2^bpp and never past the
// pixel data.
BmpStatus ReadPalette(Bytes file, const TLayout& layout, TPalette& palette) {
  if (layout.bitsPerPixel > 8) return BmpStatus::Ok;
  const std::uint64_t entrySize = layout.kind == HeaderKind::Core ? 3 : 4;
  const std::uint64_t depthColors = std::uint64_t{1} << layout.bitsPerPixel;
  std::uint64_t count = layout.colorsUsed == 0
                            ? depthColors
                            : std::min<std::uint64_t>(layout.colorsUsed, depthColors);
  count = std::min(count, (layout.pixelOffset - layout.tableOffset) / entrySize);
  if (count == 0) return BmpStatus::NotValid;
  if (!Has(file, layout.tableOffset, count * entrySize)) return BmpStatus::Truncated;

  const std::uint8_t* entry = &file[layout.tableOffset];
  for (std::uint64_t i = 0; i < count; ++i, entry += entrySize)
    palette.colors[i] = RgbColor(entry[2], entry[1], entry[0]);
  palette.size = static_cast<unsigned>(count);
  return BmpStatus::Ok;
}

// ---- Uncompressed rows: one function per pixel format. Each reads exactly the bytes that
// hold `width` pixels, which the caller has checked are present.

BmpStatus DecodeRowIndexed8(const std::uint8_t* row, const TPalette& palette, TColor* out,
                            std::size_t width) {
  for (std::size_t x = 0; x < width; ++x) {
    if (row[x] >= palette.size) return BmpStatus::NotValid;
    out[x] = palette.colors[row[x]];
  }
  return BmpStatus::Ok;
}

// 1, 2 or 4 bits a pixel, the leftmost pixel in the high bits of each byte: a byte at a time,
// its pixels by shifting, so that no pixel costs a division.
template <unsigned kBits>
BmpStatus DecodeRowIndexedPacked(const std::uint8_t* row, const TPalette& palette, TColor* out,
                                 std::size_t width) {
  constexpr unsigned kPerByte = 8 / kBits;
  constexpr unsigned kValueMask = (1u << kBits) - 1;
  std::size_t x = 0;
  for (; x + kPerByte <= width; ++row) {
    const unsigned byte = *row;
    for (unsigned i = 0; i < kPerByte; ++i, ++x) {
      const unsigned index = (byte >> (8 - kBits * (i + 1))) & kValueMask;
      if (index >= palette.size) return BmpStatus::NotValid;
      out[x] = palette.colors[index];
    }
  }
  for (unsigned i = 0; x < width; ++i, ++x) {  // the last byte, partly used
    const unsigned index = (*row >> (8 - kBits * (i + 1))) & kValueMask;
    if (index >= palette.size) return BmpStatus::NotValid;
    out[x] = palette.colors[index];
  }
  return BmpStatus::Ok;
}

void DecodeRowRgb24(const std::uint8_t* row, TColor* out, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x, row += 3) out[x] = RgbColor(row[2], row[1], row[0]);
}

void DecodeRowBitfields16(const std::uint8_t* row, const std::array<TChannel, 3>& channels,
                          TColor* out, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x, row += 2) {
    const std::uint32_t pixel = U16(row);
    out[x] = RgbColor(channels[0].Of(pixel), channels[1].Of(pixel), channels[2].Of(pixel));
  }
}

void DecodeRowBitfields32(const std::uint8_t* row, const std::array<TChannel, 3>& channels,
                          TColor* out, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x, row += 4) {
    const std::uint32_t pixel = U32(row);
    out[x] = RgbColor(channels[0].Of(pixel), channels[1].Of(pixel), channels[2].Of(pixel));
  }
}

// The common 32-bit layout (B, G, R, unused or alpha): no arithmetic needed.
void DecodeRowBgrx32(const std::uint8_t* row, TColor* out, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x, row += 4) out[x] = RgbColor(row[2], row[1], row[0]);
}

// ---- Black or not black only: the pixels of one row of the pattern block as bits, pixel x at
// bit x % 64 of word x / 64.

constexpr int kRowWords = (kPatternSide + kPatternBitsPerWord - 1) / kPatternBitsPerWord;
using TRowBits = std::array<std::uint64_t, kRowWords>;

// Bit x set for each of `width` colours that is black.
TRowBits BlackBitsOfColors(const TColor* colors, std::size_t width) {
  TRowBits bits{};
  for (std::size_t x = 0; x < width; ++x)
    bits[x / kPatternBitsPerWord] |= std::uint64_t{IsBlack(colors[x])} << (x % kPatternBitsPerWord);
  return bits;
}

// Masks that keep the bits of the first `width` of a row's pixels, all else cleared.
TRowBits FirstPixelsMask(std::size_t width) {
  TRowBits mask{};
  for (std::size_t w = 0; w < mask.size(); ++w) {
    const std::size_t first = w * kPatternBitsPerWord;
    const std::size_t count = width > first ? width - first : 0;
    mask[w] = count < kPatternBitsPerWord ? (std::uint64_t{1} << count) - 1 : ~std::uint64_t{0};
  }
  return mask;
}

// Up to eight bytes from `at`, the first in the low bits: where there are eight, a loop of a
// fixed count that compilers make a single load.
std::uint64_t LittleEndianBytes(const std::uint8_t* at, std::size_t count) {
  constexpr std::size_t kWordBytes = 8;
  std::uint64_t word = 0;
  if (count == kWordBytes) {
    for (std::size_t i = 0; i < kWordBytes; ++i) word |= std::uint64_t{at[i]} << (8 * i);
  } else {
    for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{at[i]} << (8 * i);
  }
  return word;
}

// Each byte's bits in the opposite order: a row's leftmost pixel is its byte's high bit, and
// the lowest bit in ours.
std::uint64_t ReverseBitsOfEachByte(std::uint64_t v) {
  v = ((v >> 1) & 0x5555555555555555) | ((v & 0x5555555555555555) << 1);
  v = ((v >> 2) & 0x3333333333333333) | ((v & 0x3333333333333333) << 2);
  return ((v >> 4) & 0x0F0F0F0F0F0F0F0F) | ((v & 0x0F0F0F0F0F0F0F0F) << 4);
}

// 1 bit a pixel with both palette entries present. A pixel is black where its bit selects a
// black entry: with the bits in pixel order, ((set ^ flip) & varying) | always, where the
// palette decides flip, varying and always once for the image (all clear past the width). A
// row's sixteen bytes are read at once wherever the file has them, the row's padding or the
// next row's first bytes past its own, and with SSE2 made black bits without leaving the
// register; only at the file's very end are they read one by one.
class TIndexed1Rows {
 public:
  TIndexed1Rows(Bytes file, const TPalette& palette, std::size_t width)
      : fileEnd_(file.data() + file.size()), bytes_((width + 7) / 8) {
    const std::uint64_t whereSet = IsBlack(palette.colors[1]) ? ~std::uint64_t{0} : 0;
    const std::uint64_t whereClear = IsBlack(palette.colors[0]) ? ~std::uint64_t{0} : 0;
    const TRowBits keep = FirstPixelsMask(width);
    for (std::size_t w = 0; w < keep.size(); ++w) {
      flip_[w] = whereClear;
      varying_[w] = (whereSet ^ whereClear) & keep[w];
      always_[w] = whereSet & whereClear & keep[w];
    }
  }

  void BlackBits(const std::uint8_t* row, TRowBits& bits) const {
    static_assert(sizeof(TRowBits) == 16);
    if (fileEnd_ - row < std::ptrdiff_t{sizeof(TRowBits)}) {
      const TRowBits set = PixelBitsAtTheEnd(row);
      for (std::size_t w = 0; w < bits.size(); ++w) bits[w] = Black(set[w], w);
      return;
    }
#if defined(__SSE2__)
    const auto load = [](const void* at) {
      return _mm_loadu_si128(static_cast<const __m128i*>(at));
    };
    __m128i v = load(row);
    // Within every byte, the bits that `mask` picks change places with those `shift` above them.
    const auto swap = [&v](int shift, char mask) {
      const __m128i picked = _mm_set1_epi8(mask);
      v = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(v, shift), picked),
                       _mm_slli_epi16(_mm_and_si128(v, picked), shift));
    };
    swap(1, 0x55);
    swap(2, 0x33);
    swap(4, 0x0F);
    v = _mm_or_si128(_mm_and_si128(_mm_xor_si128(v, load(flip_.data())), load(varying_.data())),
                     load(always_.data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bits.data()), v);
#else
    for (std::size_t w = 0; w < bits.size(); ++w) {
      bits[w] = Black(ReverseBitsOfEachByte(LittleEndianBytes(row + 8 * w, 8)), w);
    }
#endif
  }

 private:
  // Word w of a row's black bits from its pixel bits.
  std::uint64_t Black(std::uint64_t set, std::size_t w) const {
    return ((set ^ flip_[w]) & varying_[w]) | always_[w];
  }

  TRowBits PixelBitsAtTheEnd(const std::uint8_t* row) const {
    TRowBits bits;
    for (std::size_t w = 0; w < bits.size(); ++w) {
      const std::size_t first = 8 * w;
      const std::size_t count = first < bytes_ ? std::min<std::size_t>(8, bytes_ - first) : 0;
      bits[w] = ReverseBitsOfEachByte(LittleEndianBytes(row + first, count));
    }
    return bits;
  }

  const std::uint8_t* fileEnd_;
  std::size_t bytes_;
  TRowBits flip_, varying_, always_;
};

// Bits 0, 3, 6, ... 45 of v as bits 0 to 15: each step halves the gaps between the wanted
// bits, the classic way to take one coordinate out of a 3-D Morton code.
std::uint64_t EveryThirdBit(std::uint64_t v) {
  v &= 0x1249249249249249;
  v = (v ^ (v >> 2)) & 0x30C30C30C30C30C3;
  v = (v ^ (v >> 4)) & 0xF00F00F00F00F00F;
  v = (v ^ (v >> 8)) & 0x00FF0000FF0000FF;
  v = (v ^ (v >> 16)) & 0x00FF00000000FFFF;
  return (v ^ (v >> 32)) & 0x00000000001FFFFF;
}

// Bit i set where byte i of the sixteen from `at` is 0: with SSE2 one compare of all sixteen.
std::uint64_t ZeroBytesOf16(const std::uint8_t* at) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
  return std::uint64_t{static_cast<std::uint16_t>(mask)};
#else
  std::uint64_t mask = 0;
  for (int i = 0; i < 16; ++i) mask |= std::uint64_t{at[i] == 0} << i;
  return mask;
#endif
}

// Sixteen 24-bit pixels from `at`, bit i set where pixel i is black: which of their 48 bytes are
// 0, and each pixel's three flags joined into one bit.
std::uint64_t BlackBitsOf16Rgb24(const std::uint8_t* at) {
  const std::uint64_t zeros =
      ZeroBytesOf16(at) | ZeroBytesOf16(at + 16) << 16 | ZeroBytesOf16(at + 32) << 32;
  return EveryThirdBit(zeros & (zeros >> 1) & (zeros >> 2));
}

// A row's last pixels, when fewer remain than a step takes: the five that end at `end`, bit i
// for the i-th of them, from the sixteen bytes before `end`, all in a row as wide as a step
// (the first is the pixel before's).
constexpr std::size_t kTailPixels = 5;
std::uint64_t BlackBitsOfLast5Rgb24(const std::uint8_t* end) {
  const std::uint64_t zeros = ZeroBytesOf16(end - 16);
  return EveryThirdBit((zeros & (zeros >> 1) & (zeros >> 2)) >> 1);
}

#if defined(NELT_X86_64_VERSIONS)
constexpr char kNone = -1;  // a shuffle index with its high bit set gives 0

// The same with byte shuffles: each pixel's three bytes ORed into its first, the sixteen
// first bytes gathered into one register, and all compared with 0 at once. Pixel i starts at
// byte 3i of the 48; each load of sixteen is ORed with those one and two bytes further on, so
// that no load reaches past the 48.
__attribute__((target("ssse3"))) std::uint64_t BlackBitsOf16Rgb24Shuffled(const std::uint8_t* at) {
  const auto threeBytesOred = [at](int from) {
    const auto load = [at](int offset) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset));
    };
    return _mm_or_si128(_mm_or_si128(load(from), load(from + 1)), load(from + 2));
  };
  // Pixels 0-5 start at bytes 0-15, 6-10 at 16-31 and 11-15 at 30-45.
  const __m128i firstsOf0To5 = _mm_setr_epi8(0, 3, 6, 9, 12, 15, kNone, kNone, kNone, kNone, kNone,
                                             kNone, kNone, kNone, kNone, kNone);
  const __m128i firstsOf6To10 = _mm_setr_epi8(kNone, kNone, kNone, kNone, kNone, kNone, 2, 5, 8, 11,
                                              14, kNone, kNone, kNone, kNone, kNone);
  const __m128i firstsOf11To15 = _mm_setr_epi8(kNone, kNone, kNone, kNone, kNone, kNone, kNone,
                                               kNone, kNone, kNone, kNone, 3, 6, 9, 12, 15);
  const __m128i pixels =
      _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(threeBytesOred(0), firstsOf0To5),
                                _mm_shuffle_epi8(threeBytesOred(16), firstsOf6To10)),
                   _mm_shuffle_epi8(threeBytesOred(30), firstsOf11To15));
  const int black = _mm_movemask_epi8(_mm_cmpeq_epi8(pixels, _mm_setzero_si128()));
  return std::uint64_t{static_cast<std::uint16_t>(black)};
}

// The last five the same way, from one load: the bytes ORed with those one and two further on
// by shifting the register, whose zeros shifted in reach no pixel's first byte.
__attribute__((target("ssse3"))) std::uint64_t BlackBitsOfLast5Rgb24Shuffled(
    const std::uint8_t* end) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
  const __m128i ored =
      _mm_or_si128(_mm_or_si128(bytes, _mm_srli_si128(bytes, 1)), _mm_srli_si128(bytes, 2));
  const __m128i firsts = _mm_setr_epi8(1, 4, 7, 10, 13, kNone, kNone, kNone, kNone, kNone, kNone,
                                       kNone, kNone, kNone, kNone, kNone);
  const int black =
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_shuffle_epi8(ored, firsts), _mm_setzero_si128()));
  return std::uint64_t{static_cast<unsigned>(black)} & ((1u << kTailPixels) - 1);
}

#if defined(NELT_AVX2_VERSIONS)
// Byte j: the OR of bytes j, j + 1 and j + 2 from `at`, for thirty-two bytes.
__attribute__((target("avx2"))) __m256i ThreeBytesOred32(const std::uint8_t* at) {
  const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
  const __m256i third = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 2));
  return _mm256_or_si256(_mm256_or_si256(first, second), third);
}

// Thirty-two pixels the same way with AVX2, whose shuffles stay within each sixteen-byte half
// of a register. The ORed bytes come in three registers: bytes 0-31 (pixels 0-5 and 6-10 by
// halves), 32-63 (11-15 and 16-21) and 62-93 (22-25 and 26-31), no load reaching past the 96.
// The first and the last trade halves, so that pixels 0-15 come together in the low half and
// 16-31 in the high one.
__attribute__((target("avx2"))) std::uint64_t BlackBitsOf32Rgb24Shuffled(const std::uint8_t* at) {
  const __m256i bytes0To31 = ThreeBytesOred32(at);
  const __m256i bytes32To63 = ThreeBytesOred32(at + 32);
  const __m256i bytes62To93 = ThreeBytesOred32(at + 62);
  const __m256i lowHalves = _mm256_permute2x128_si256(bytes0To31, bytes62To93, 0x20);
  const __m256i highHalves = _mm256_permute2x128_si256(bytes0To31, bytes62To93, 0x31);
  // Each mask's low half picks for pixels 0-15, its high half for 16-31.
  const __m256i fromLowHalves = _mm256_setr_epi8(0, 3, 6, 9, 12, 15, kNone, kNone, kNone, kNone,
                                                 kNone, kNone, kNone, kNone, kNone, kNone,  //
                                                 kNone, kNone, kNone, kNone, kNone, kNone, 4, 7, 10,
                                                 13, kNone, kNone, kNone, kNone, kNone, kNone);
  const __m256i fromHighHalves = _mm256_setr_epi8(
      kNone, kNone, kNone, kNone, kNone, kNone, 2, 5, 8, 11, 14, kNone, kNone, kNone, kNone, kNone,
      kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, 0, 3, 6, 9, 12, 15);
  const __m256i fromMiddle = _mm256_setr_epi8(
      kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, 1, 4, 7, 10, 13,
      0, 3, 6, 9, 12, 15, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone);
  const __m256i pixels =
      _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(lowHalves, fromLowHalves),
                                      _mm256_shuffle_epi8(highHalves, fromHighHalves)),
                      _mm256_shuffle_epi8(bytes32To63, fromMiddle));
  const int black = _mm256_movemask_epi8(_mm256_cmpeq_epi8(pixels, _mm256_setzero_si256()));
  return std::uint64_t{static_cast<std::uint32_t>(black)};
}
#endif
#endif

// 24 bits a pixel: black where all three bytes are 0, kStep pixels at a time from a step that
// reads 3 * kStep bytes. A row that is no multiple of the step ends with its last kStep pixels,
// or its last kTailPixels where no more are left (the block's 100 = 3 * 32 + 4), some of them
// again: a bit set twice stays set.
using TPixelBits = std::uint64_t (*)(const std::uint8_t*);
template <std::size_t kStep, TPixelBits BlackBitsOfStep, TPixelBits BlackBitsOfTail>
void BlackBitsRgb24With(const std::uint8_t* row, TRowBits& bits, std::size_t width) {
  static_assert(kPatternBitsPerWord % kStep == 0);
  bits = {};
  std::size_t x = 0;
  for (; x + kPatternBitsPerWord <= width; x += kPatternBitsPerWord) {  // whole words first
    std::uint64_t word = 0;
    for (std::size_t step = 0; step < kPatternBitsPerWord; step += kStep)
      word |= BlackBitsOfStep(row + 3 * (x + step)) << step;
    bits[x / kPatternBitsPerWord] = word;
  }
  for (; x + kStep <= width; x += kStep)
    bits[x / kPatternBitsPerWord] |= BlackBitsOfStep(row + 3 * x) << (x % kPatternBitsPerWord);
  if (x < width && width >= kStep) {
    const bool tail = width - x <= kTailPixels;
    const std::size_t count = tail ? kTailPixels : kStep;
    const std::size_t last = width - count;
    const std::uint64_t black =
        tail ? BlackBitsOfTail(row + 3 * width) : BlackBitsOfStep(row + 3 * last);
    const std::size_t shift = last % kPatternBitsPerWord;
    bits[last / kPatternBitsPerWord] |= black << shift;
    if (shift + count > kPatternBitsPerWord)
      bits[last / kPatternBitsPerWord + 1] |= black >> (kPatternBitsPerWord - shift);
    x = width;
  }
  for (; x < width; ++x) {  // a row narrower than one step
    const std::uint8_t* pixel = row + 3 * x;
    const bool black = (pixel[0] | pixel[1] | pixel[2]) == 0;
    bits[x / kPatternBitsPerWord] |= std::uint64_t{black} << (x % kPatternBitsPerWord);
  }
}

// Rows of 24-bit pixels one after another, `step` bytes apart from the top row's: the first
// `width` pixels of each. Nearly every image is at least as wide as the block, and for those
// the steps' places in a row are constants.
template <std::size_t kStep, TPixelBits BlackBitsOfStep, TPixelBits BlackBitsOfTail>
void BlackBitsRgb24RowsWith(const std::uint8_t* top, std::ptrdiff_t step, int count,
                            std::size_t width, TRowBits* out) {
  // In the order the rows lie in memory, bottom-up files from their last row.
  const int first = step < 0 ? count - 1 : 0, direction = step < 0 ? -1 : 1;
  const auto rows = [&](std::size_t columns) {
    for (int i = 0, y = first; i < count; ++i, y += direction)
      BlackBitsRgb24With<kStep, BlackBitsOfStep, BlackBitsOfTail>(top + y * step, out[y], columns);
  };
  if (width == kPatternSide)
    rows(kPatternSide);
  else
    rows(width);
}

using TBlackBitsRows = void (*)(const std::uint8_t*, std::ptrdiff_t, int, std::size_t, TRowBits*);

#if defined(NELT_X86_64_VERSIONS)
// Flattened, so that the steps are inlined into the loops that the baseline shares.
__attribute__((target("ssse3"), flatten)) void BlackBitsRgb24Ssse3(const std::uint8_t* top,
                                                                   std::ptrdiff_t step, int count,
                                                                   std::size_t width,
                                                                   TRowBits* out) {
  BlackBitsRgb24RowsWith<16, BlackBitsOf16Rgb24Shuffled, BlackBitsOfLast5Rgb24Shuffled>(
      top, step, count, width, out);
}
#if defined(NELT_AVX2_VERSIONS)
__attribute__((target("avx2"), flatten)) void BlackBitsRgb24Avx2(const std::uint8_t* top,
                                                                 std::ptrdiff_t step, int count,
                                                                 std::size_t width, TRowBits* out) {
  BlackBitsRgb24RowsWith<32, BlackBitsOf32Rgb24Shuffled, BlackBitsOfLast5Rgb24Shuffled>(
      top, step, count, width, out);
}
#endif
#endif

// The version for this machine, picked at the first call (not before main, where the order of
// initialization across files is not ours).
TBlackBitsRows BlackBitsRgb24Version() {
  static const TBlackBitsRows picked = [] {
#if defined(NELT_AVX2_VERSIONS)
    if (CpuHasAvx2()) return TBlackBitsRows{BlackBitsRgb24Avx2};
#endif
#if defined(NELT_X86_64_VERSIONS)
    if (CpuHasSsse3()) return TBlackBitsRows{BlackBitsRgb24Ssse3};
#endif
    return TBlackBitsRows{BlackBitsRgb24RowsWith<16, BlackBitsOf16Rgb24, BlackBitsOfLast5Rgb24>};
  }();
  return picked;
}

// The block's rows, each as its pixels' bits, those past the image's clear.
using TBlockRows = std::array<TRowBits, kPatternSide>;

// Row `kRow` of a group into the group's words, where its pixel x is bit kRow * kPatternSide + x:
// each row word put in at a place known in advance, its high bits into the next word. The bits
// past a row's width are clear. The piece that holds a word's first bit (a row word that starts
// there, or the high bits of one that started in the word before) comes first and sets the
// word; the rest are ORed in. So the words need no clearing first.
template <std::size_t kRow>
void PackRow(const TRowBits& row, std::uint64_t* words) {
  for (std::size_t w = 0; w < row.size(); ++w) {
    const std::size_t at = kRow * kPatternSide + w * kPatternBitsPerWord;
    const std::size_t bits =
        std::min<std::size_t>(kPatternBitsPerWord, kPatternSide - w * kPatternBitsPerWord);
    const std::size_t shift = at % kPatternBitsPerWord;
    if (shift == 0)
      words[at / kPatternBitsPerWord] = row[w];
    else
      words[at / kPatternBitsPerWord] |= row[w] << shift;
    if (shift + bits > kPatternBitsPerWord)
      words[at / kPatternBitsPerWord + 1] = row[w] >> (kPatternBitsPerWord - shift);
  }
}

template <std::size_t... kRows>
void PackGroup(const TRowBits* rows, std::uint64_t* words, std::index_sequence<kRows...>) {
  (PackRow<kRows>(rows[kRows], words), ...);
}

// The rows side by side as the block, row y's pixel x at block pixel y * kPatternSide + x.
// Sixteen rows fill a whole number of words, so a group of them is packed with every shift a
// constant, the last rows as a shorter group.
void PackRows(const TBlockRows& rows, TPatternBits& block) {
  constexpr std::size_t kGroupRows = 16;
  constexpr std::size_t kGroupWords = kGroupRows * kPatternSide / kPatternBitsPerWord;
  static_assert(kGroupWords * kPatternBitsPerWord == kGroupRows * kPatternSide);
  constexpr std::size_t kGroups = kPatternSide / kGroupRows;
  constexpr std::size_t kLastRows = kPatternSide % kGroupRows;
  for (std::size_t g = 0; g < kGroups; ++g)
    PackGroup(&rows[g * kGroupRows], &block[g * kGroupWords],
              std::make_index_sequence<kGroupRows>());
  PackGroup(&rows[kGroups * kGroupRows], &block[kGroups * kGroupWords],
            std::make_index_sequence<kLastRows>());
}

// An uncompressed image's rows: where each lies in the file, and its pixels as colours.
class TUncompressedRows {
 public:
  TUncompressedRows(Bytes file, const TLayout& layout, const TPalette& palette)
      : file_(file),
        layout_(layout),
        palette_(palette),
        stride_(Stride(layout)),
        channels_{TChannel(layout.masks[0]), TChannel(layout.masks[1]), TChannel(layout.masks[2])},
        bgrx32_(layout.bitsPerPixel == 32 && layout.masks[0] == 0x00FF0000 &&
                layout.masks[1] == 0x0000FF00 && layout.masks[2] == 0x000000FF) {}

  // Every row is in the file; the last need not carry its padding.
  bool Present() const {
    const std::uint64_t rowBytes =
        (static_cast<std::uint64_t>(layout_.width) * layout_.bitsPerPixel + 7) / 8;
    const std::uint64_t height = static_cast<std::uint64_t>(layout_.height);
    return Has(file_, layout_.pixelOffset, stride_ * (height - 1) + rowBytes);
  }

  // The bytes of row y counted from the top, once Present() has said they are there.
  const std::uint8_t* Row(std::uint64_t y) const {
    const std::uint64_t height = static_cast<std::uint64_t>(layout_.height);
    const std::uint64_t r = layout_.topDown ? y : height - 1 - y;
    return &file_[layout_.pixelOffset + r * stride_];
  }
  // From one row's bytes to those of the row below it.
  std::ptrdiff_t Step() const {
    const auto stride = static_cast<std::ptrdiff_t>(stride_);
    return layout_.topDown ? stride : -stride;
  }

  // The first `width` pixels of row y as colours.
  BmpStatus Colors(std::uint64_t y, TColor* out, std::size_t width) const {
    const std::uint8_t* row = Row(y);
    switch (layout_.bitsPerPixel) {
      case 1: return DecodeRowIndexedPacked<1>(row, palette_, out, width);
      case 2: return DecodeRowIndexedPacked<2>(row, palette_, out, width);
      case 4: return DecodeRowIndexedPacked<4>(row, palette_, out, width);
      case 8: return DecodeRowIndexed8(row, palette_, out, width);
      case 16: DecodeRowBitfields16(row, channels_, out, width); break;
      case 24: DecodeRowRgb24(row, out, width); break;
      case 32:
        if (bgrx32_)
          DecodeRowBgrx32(row, out, width);
        else
          DecodeRowBitfields32(row, channels_, out, width);
        break;
    }
    return BmpStatus::Ok;
  }

  // Whether every index of an indexed image names a palette entry, which only an image whose
  // palette has fewer than 2^bpp entries can fail.
  bool IndicesInPalette() const {
    const unsigned bpp = layout_.bitsPerPixel;
    if (bpp > 8 || palette_.size == (1u << bpp)) return true;
    const std::uint64_t width = static_cast<std::uint64_t>(layout_.width);
    for (std::uint64_t y = 0; y < static_cast<std::uint64_t>(layout_.height); ++y) {
      const std::uint8_t* row = Row(y);
      for (std::uint64_t x = 0; x < width; ++x) {
        const std::uint64_t bit = x * bpp;
        const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        if (index >= palette_.size) return false;
      }
    }
    return true;
  }

 private:
  Bytes file_;
  const TLayout& layout_;
  const TPalette& palette_;
  std::uint64_t stride_;
  std::array<TChannel, 3> channels_;
  bool bgrx32_;
};

// Checked before allocating: the pixels then take at most 32 bytes for each byte of the file.
BmpStatus DecodeUncompressed(Bytes file, const TLayout& layout, const TPalette& palette,
                             TImage& image) {
  const TUncompressedRows rows(file, layout, palette);
  if (!rows.Present()) return BmpStatus::Truncated;
  const std::size_t width = static_cast<std::size_t>(layout.width);
  const std::size_t height = static_cast<std::size_t>(layout.height);
  std::vector<TColor> pixels(width * height);
  for (std::size_t y = 0; y < height; ++y)
    if (BmpStatus s = rows.Colors(y, &pixels[y * width], width); s != BmpStatus::Ok) return s;
  image.Width = static_cast<int>(width);
  image.Height = static_cast<int>(height);
  image.Pixels = std::move(pixels);
  return BmpStatus::Ok;
}

// Only the rows and columns of the pattern block are decoded, the common formats without
// making their colours; the indices of the rest are still checked, as they decide whether the
// file is valid at all.
BmpStatus BlackBitsUncompressed(Bytes file, const TLayout& layout, const TPalette& palette,
                                TPatternBits& bits) {
  const TUncompressedRows rows(file, layout, palette);
  if (!rows.Present()) return BmpStatus::Truncated;
  if (!rows.IndicesInPalette()) return BmpStatus::NotValid;
  const std::size_t columns =
      static_cast<std::size_t>(std::min<std::int64_t>(layout.width, kPatternSide));
  const int kept = static_cast<int>(std::min<std::int64_t>(layout.height, kPatternSide));
  const std::uint8_t* top = rows.Row(0);
  const std::ptrdiff_t step = rows.Step();
  TBlockRows black;
  std::fill(black.begin() + kept, black.end(), TRowBits{});
  if (layout.bitsPerPixel == 1 && palette.size == 2) {
    const TIndexed1Rows indexed1(file, palette, columns);
    for (int y = 0; y < kept; ++y) indexed1.BlackBits(top + y * step, black[y]);
  } else if (layout.bitsPerPixel == 24) {
    BlackBitsRgb24Version()(top, step, kept, columns, black.data());
  } else {
    for (int y = 0; y < kept; ++y) {
      std::array<TColor, kPatternSide> colors;
      if (BmpStatus s = rows.Colors(y, colors.data(), columns); s != BmpStatus::Ok) return s;
      black[y] = BlackBitsOfColors(colors.data(), columns);
    }
  }
  PackRows(black, bits);
  return BmpStatus::Ok;
}

// ---- Run-length streams (RLE8, RLE4), always bottom-up. Pixels the stream skips keep
// palette entry 0. A run or delta that leaves the image makes the stream invalid; a stream
// that ends before its end-of-bitmap code is cut short.

// Where a stream's pixels go: the whole image, filled with `background` at first.
class TRleImage {
 public:
  TRleImage(const TLayout& layout, TColor background)
      : width_(layout.width),
        height_(layout.height),
        pixels_(static_cast<std::size_t>(width_ * height_), background) {}
  void Put(std::int64_t x, std::int64_t y, TColor color) {
    pixels_[static_cast<std::size_t>(y * width_ + x)] = color;
  }
  void MoveTo(TImage& image) {
    image.Width = static_cast<int>(width_);
    image.Height = static_cast<int>(height_);
    image.Pixels = std::move(pixels_);
  }

 private:
  std::int64_t width_, height_;
  std::vector<TColor> pixels_;
};

// Or only the black bits of its pattern block, where the image covers it.
class TRleBlackBits {
 public:
  TRleBlackBits(const TLayout& layout, TColor background) {
    const std::int64_t columns = std::min<std::int64_t>(layout.width, kPatternSide);
    const std::int64_t rows = std::min<std::int64_t>(layout.height, kPatternSide);
    if (IsBlack(background))
      for (std::int64_t y = 0; y < rows; ++y)
        for (std::int64_t x = 0; x < columns; ++x) Put(x, y, background);
  }
  void Put(std::int64_t x, std::int64_t y, TColor color) {
    if (x >= kPatternSide || y >= kPatternSide) return;
    const auto i = static_cast<std::size_t>(y * kPatternSide + x);
    const std::uint64_t bit = std::uint64_t{1} << (i % kPatternBitsPerWord);
    std::uint64_t& word = bits_[i / kPatternBitsPerWord];
    word = IsBlack(color) ? word | bit : word & ~bit;
  }
  const TPatternBits& Bits() const { return bits_; }

 private:
  TPatternBits bits_{};
};

template <class Target>
class TRleCursor {
 public:
  TRleCursor(Target& target, std::int64_t width, std::int64_t height, const TPalette& palette)
      : target_(target), width_(width), height_(height), palette_(palette) {}

  // Room for `count` more pixels in the current row?
  bool Fits(std::int64_t count) const { return row_ < height_ && x_ + count <= width_; }
  bool Put(unsigned index) {
    if (index >= palette_.size) return false;
    target_.Put(x_, height_ - 1 - row_, palette_.colors[index]);
    ++x_;
    return true;
  }
  void EndOfLine() {
    x_ = 0;
    ++row_;
  }
  bool Move(unsigned dx, unsigned dy) {
    x_ += dx;
    row_ += dy;
    return x_ <= width_ && row_ <= height_;
  }

 private:
  Target& target_;
  std::int64_t width_, height_;
  const TPalette& palette_;
  std::int64_t x_ = 0;
  std::int64_t row_ = 0;  // counted from the bottom
};

// Pixel i of a run repeating `value`: RLE4 alternates the byte's high and low nibbles.
unsigned RunIndex(unsigned value, unsigned i, unsigned bpp) {
  if (bpp == 8) return value;
  return (i % 2 == 0) ? (value >> 4) : (value & 0x0F);
}

// Pixel i of an absolute block starting at `bytes`.
unsigned AbsoluteIndex(const std::uint8_t* bytes, unsigned i, unsigned bpp) {
  if (bpp == 8) return bytes[i];
  return RunIndex(bytes[i / 2], i, 4);
}

// Pixels the stream skips keep palette entry 0; on Ok the target holds the image.
template <class Target>
BmpStatus DecodeRle(Bytes file, const TLayout& layout, const TPalette& palette,
                    std::optional<Target>& target) {
  const std::int64_t pixelCount = layout.width * layout.height;
  // A stream can claim far more pixels than its bytes fill; what it may make us allocate is
  // bounded by the file's size.
  const std::uint64_t decodedBytes = static_cast<std::uint64_t>(pixelCount) * sizeof(TColor);
  if (decodedBytes > kFreeDecodedBytes + kDecodedBytesPerFileByte * file.size())
    return BmpStatus::NotValid;
  if (!Has(file, layout.pixelOffset, 0)) return BmpStatus::Truncated;

  const unsigned bpp = layout.compression == kRle8 ? 8 : 4;
  target.emplace(layout, palette.colors[0]);
  TRleCursor<Target> cursor(*target, layout.width, layout.height, palette);
  std::uint64_t at = layout.pixelOffset;
  for (;;) {
    if (!Has(file, at, 2)) return BmpStatus::Truncated;
    const unsigned count = file[at];
    const unsigned code = file[at + 1];
    at += 2;
    if (count > 0) {  // a run of `count` pixels repeating the byte `code`
      if (!cursor.Fits(count)) return BmpStatus::NotValid;
      for (unsigned i = 0; i < count; ++i)
        if (!cursor.Put(RunIndex(code, i, bpp))) return BmpStatus::NotValid;
      continue;
    }
    switch (code) {
      case 0: cursor.EndOfLine(); break;
      case 1: return BmpStatus::Ok;
      case 2: {
        if (!Has(file, at, 2)) return BmpStatus::Truncated;
        if (!cursor.Move(file[at], file[at + 1])) return BmpStatus::NotValid;
        at += 2;
        break;
      }
      default: {  // `code` literal pixels, padded to a whole number of 16-bit words
        const std::uint64_t dataBytes = bpp == 8 ? code : (code + 1) / 2;
        if (!Has(file, at, dataBytes)) return BmpStatus::Truncated;
        if (!cursor.Fits(code)) return BmpStatus::NotValid;
        for (unsigned i = 0; i < code; ++i)
          if (!cursor.Put(AbsoluteIndex(&file[at], i, bpp))) return BmpStatus::NotValid;
        at += (dataBytes + 1) / 2 * 2;
      }
    }
  }
}

// The headers and the palette, which every way of decoding reads first.
BmpStatus ReadHeaders(Bytes file, TLayout& layout, TPalette& palette) {
  if (BmpStatus s = ReadFileAndInfoHeaders(file, layout); s != BmpStatus::Ok) return s;
  if (BmpStatus s = CheckDepthAndCompression(layout); s != BmpStatus::Ok) return s;
  if (BmpStatus s = ReadMasks(file, layout); s != BmpStatus::Ok) return s;
  if (layout.pixelOffset < layout.tableOffset) return BmpStatus::NotValid;
  return ReadPalette(file, layout, palette);
}

}  // namespace

BmpStatus DecodeBmp(Bytes file, TImage& image) {
  if (file.empty()) {
    image = TImage{};
    return BmpStatus::Ok;
  }
  TLayout layout;
  TPalette palette;
  if (BmpStatus s = ReadHeaders(file, layout, palette); s != BmpStatus::Ok) return s;
  if (!IsRunLength(layout)) return DecodeUncompressed(file, layout, palette, image);
  std::optional<TRleImage> decoded;
  const BmpStatus status = DecodeRle(file, layout, palette, decoded);
  if (status == BmpStatus::Ok) decoded->MoveTo(image);
  return status;
}

BmpStatus DecodeBmpBlackBits(Bytes file, TPatternBits& bits) {
  if (file.empty()) {
    bits = {};
    return BmpStatus::Ok;
  }
  TLayout layout;
  TPalette palette;
  if (BmpStatus s = ReadHeaders(file, layout, palette); s != BmpStatus::Ok) return s;
  if (!IsRunLength(layout)) return BlackBitsUncompressed(file, layout, palette, bits);
  std::optional<TRleBlackBits> decoded;
  const BmpStatus status = DecodeRle(file, layout, palette, decoded);
  if (status == BmpStatus::Ok) bits = decoded->Bits();
  return status;
}

BmpStatus BmpExtent(Bytes head, std::uint64_t& extent) {
  if (head.empty()) {
    extent = 0;
    return BmpStatus::Ok;
  }
  TLayout layout;
  if (BmpStatus s = ReadFileAndInfoHeaders(head, layout); s != BmpStatus::Ok) return s;
  if (BmpStatus s = CheckDepthAndCompression(layout); s != BmpStatus::Ok) return s;
  if (layout.pixelOffset < layout.tableOffset) return BmpStatus::NotValid;
  // A run-length stream ends at its end-of-bitmap code, after any number of codes that draw
  // nothing: only the whole file tells what it holds.
  extent = IsRunLength(layout)
               ? kWholeFile
               : layout.pixelOffset + Stride(layout) * static_cast<std::uint64_t>(layout.height);
  return BmpStatus::Ok;
}

}  // namespace nelt
