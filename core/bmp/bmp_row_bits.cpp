// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A row's pixels straight to black bits, for the two formats that most pattern files use:
// recognizing a file costs little more than reading it. The 24-bit rows compare sixteen bytes
// at once with SSE2 where the compiler offers it (every x86-64 CPU has it), which takes a
// quarter off a batch of files; elsewhere the same steps a byte at a time.
#include "core/bmp/bmp_row_bits.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nelt {
namespace {

// Masks that keep the bits of the first `columns` of a row's pixels, all else cleared.
TRowBits FirstPixelsMask(std::size_t columns) {
  TRowBits mask{};
  for (std::size_t w = 0; w < mask.size(); ++w) {
    const std::size_t first = w * kPatternBitsPerWord;
    const std::size_t count = columns > first ? columns - first : 0;
    mask[w] = count < kPatternBitsPerWord ? (std::uint64_t{1} << count) - 1 : ~std::uint64_t{0};
  }
  return mask;
}

// Up to eight bytes from `at`, the first in the low bits: eight of them in one load where the
// CPU's own order is that.
std::uint64_t LittleEndianBytes(const std::uint8_t* at, std::size_t count) {
  std::uint64_t word = 0;
  if (std::endian::native == std::endian::little && count == sizeof word) {
    std::memcpy(&word, at, sizeof word);
    return word;
  }
  for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{at[i]} << (8 * i);
  return word;
}

// Each byte's bits in the opposite order: a row's leftmost pixel is its byte's high bit, and
// the lowest bit in ours.
std::uint64_t ReverseBitsOfEachByte(std::uint64_t v) {
  v = ((v >> 1) & 0x5555555555555555) | ((v & 0x5555555555555555) << 1);
  v = ((v >> 2) & 0x3333333333333333) | ((v & 0x3333333333333333) << 2);
  return ((v >> 4) & 0x0F0F0F0F0F0F0F0F) | ((v & 0x0F0F0F0F0F0F0F0F) << 4);
}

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
constexpr std::size_t kStepPixels = 16;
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

// A step of sixteen pixels at a time. A row that is no multiple of the step ends with its last
// sixteen pixels, or its last kTailPixels where no more are left (the block's 100 = 6 * 16 + 4),
// some of them again: a bit set twice stays set. Inlined, so that for the block's width every
// place is a constant.
inline TRowBits BlackBitsRgb24Of(const std::uint8_t* row, std::size_t columns) {
  static_assert(kPatternBitsPerWord % kStepPixels == 0);
  TRowBits bits{};
  std::size_t x = 0;
  for (; x + kStepPixels <= columns; x += kStepPixels)
    bits[x / kPatternBitsPerWord] |= BlackBitsOf16Rgb24(row + 3 * x) << (x % kPatternBitsPerWord);
  if (x < columns && columns >= kStepPixels) {
    const bool tail = columns - x <= kTailPixels;
    const std::size_t count = tail ? kTailPixels : kStepPixels;
    const std::size_t last = columns - count;
    const std::uint64_t black =
        tail ? BlackBitsOfLast5Rgb24(row + 3 * columns) : BlackBitsOf16Rgb24(row + 3 * last);
    const std::size_t shift = last % kPatternBitsPerWord;
    bits[last / kPatternBitsPerWord] |= black << shift;
    if (shift + count > kPatternBitsPerWord)
      bits[last / kPatternBitsPerWord + 1] |= black >> (kPatternBitsPerWord - shift);
    x = columns;
  }
  for (; x < columns; ++x) {  // a row narrower than one step
    const std::uint8_t* pixel = row + 3 * x;
    const bool black = (pixel[0] | pixel[1] | pixel[2]) == 0;
    bits[x / kPatternBitsPerWord] |= std::uint64_t{black} << (x % kPatternBitsPerWord);
  }
  return bits;
}

}  // namespace

TRowBits BlackBitsOfColors(const TColor* colors, std::size_t columns) {
  TRowBits bits{};
  for (std::size_t x = 0; x < columns; ++x)
    bits[x / kPatternBitsPerWord] |= std::uint64_t{IsBlack(colors[x])} << (x % kPatternBitsPerWord);
  return bits;
}

// With the bits in pixel order, black is ((set ^ flip) & varying) | always, where the palette
// decides flip, varying and always (all clear past the columns).
TIndexed1Bits::TIndexed1Bits(const TBmpPalette& palette, std::size_t columns) {
  const std::uint64_t whereSet = IsBlack(palette.colors[1]) ? ~std::uint64_t{0} : 0;
  const std::uint64_t whereClear = IsBlack(palette.colors[0]) ? ~std::uint64_t{0} : 0;
  const TRowBits keep = FirstPixelsMask(columns);
  for (std::size_t w = 0; w < keep.size(); ++w) {
    flip_[w] = whereClear;
    varying_[w] = (whereSet ^ whereClear) & keep[w];
    always_[w] = whereSet & whereClear & keep[w];
  }
}

std::uint64_t TIndexed1Bits::Black(std::uint64_t set, std::size_t w) const {
  return ((set ^ flip_[w]) & varying_[w]) | always_[w];
}

// Only the bytes that hold the row's pixels are read, the last of a file among them: the first
// word's eight, and the rest as the eight that end the row, the first word's bytes among them
// shifted out (the block's 100 pixels take 13 bytes).
TRowBits TIndexed1Bits::Row(std::span<const std::uint8_t> bytes) const {
  constexpr std::size_t kWordBytes = 8;
  static_assert(sizeof(TRowBits) == 2 * kWordBytes);
  const std::size_t n = std::min(bytes.size(), sizeof(TRowBits));
  TRowBits set{};
  if (n <= kWordBytes) {
    set[0] = LittleEndianBytes(bytes.data(), n);
  } else {
    set[0] = LittleEndianBytes(bytes.data(), kWordBytes);
    set[1] =
        LittleEndianBytes(bytes.data() + n - kWordBytes, kWordBytes) >> (8 * (2 * kWordBytes - n));
  }
  TRowBits bits;
  for (std::size_t w = 0; w < bits.size(); ++w) bits[w] = Black(ReverseBitsOfEachByte(set[w]), w);
  return bits;
}

// Nearly every image is at least as wide as the block.
TRowBits BlackBitsRgb24(const std::uint8_t* row, std::size_t columns) {
  if (columns == kPatternSide) return BlackBitsRgb24Of(row, kPatternSide);
  return BlackBitsRgb24Of(row, columns);
}

// Each row word ORed in where its first bit lands, its high bits into the next word; the bits
// past a row's width are clear, so they add nothing.
void PutBlockRow(const TRowBits& row, std::size_t y, TPatternBits& block) {
  for (std::size_t w = 0; w < row.size(); ++w) {
    const std::size_t at = y * kPatternSide + w * kPatternBitsPerWord;
    const std::size_t word = at / kPatternBitsPerWord, shift = at % kPatternBitsPerWord;
    block[word] |= row[w] << shift;
    if (shift != 0 && word + 1 < block.size())
      block[word + 1] |= row[w] >> (kPatternBitsPerWord - shift);
  }
}

}  // namespace nelt
