// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A row's pixels straight to black bits, for the two formats that most pattern files use:
// recognizing a file costs little more than reading it. SSE2 (every x86-64 CPU has it) where
// the compiler offers it, the plain loops beside it elsewhere; and the 24-bit rows once more
// with AVX2 (core/cpu_versions.h), whose byte shuffles take a quarter of SSE2's instructions
// for them, the most of what recognizing a 24-bit file costs.
#include "core/bmp_row_bits.h"

#include <algorithm>
#include <utility>

#include "core/cpu_versions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(NELT_AVX2_VERSIONS)
#include <immintrin.h>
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

#if defined(NELT_AVX2_VERSIONS)
constexpr char kNone = -1;  // a shuffle index with its high bit set gives 0

// Byte j: the OR of bytes j, j + 1 and j + 2 from `at`, for thirty-two bytes.
__attribute__((target("avx2"))) __m256i ThreeBytesOred32(const std::uint8_t* at) {
  const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
  const __m256i third = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 2));
  return _mm256_or_si256(_mm256_or_si256(first, second), third);
}

// Thirty-two pixels from `at`, bit i set where pixel i is black: each pixel's three bytes ORed
// into its first, the thirty-two first bytes gathered into one register by shuffles, and all
// compared with 0 at once. The shuffles stay within each sixteen-byte half of a register, so
// the ORed bytes come in three registers: bytes 0-31 (pixels 0-5 and 6-10 by halves), 32-63
// (11-15 and 16-21) and 62-93 (22-25 and 26-31), no load reaching past the 96. The first and
// the last trade halves, so that pixels 0-15 come together in the low half and 16-31 in the
// high one.
__attribute__((target("avx2"))) std::uint64_t BlackBitsOf32Rgb24(const std::uint8_t* at) {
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

// kStep pixels at a time from a step that reads 3 * kStep bytes. A row that is no multiple of
// the step ends with its last kStep pixels, or its last kTailPixels where no more are left (the
// block's 100 = 6 * 16 + 4 = 3 * 32 + 4), some of them again: a bit set twice stays set.
// Inlined, so that for the block's width every place is a constant.
using TBlackBitsOfStep = std::uint64_t (*)(const std::uint8_t*);
template <std::size_t kStep, TBlackBitsOfStep BlackBitsOfStep>
inline TRowBits BlackBitsRgb24Of(const std::uint8_t* row, std::size_t columns) {
  static_assert(kPatternBitsPerWord % kStep == 0);
  TRowBits bits{};
  std::size_t x = 0;
  for (; x + kStep <= columns; x += kStep)
    bits[x / kPatternBitsPerWord] |= BlackBitsOfStep(row + 3 * x) << (x % kPatternBitsPerWord);
  if (x < columns && columns >= kStep) {
    const bool tail = columns - x <= kTailPixels;
    const std::size_t count = tail ? kTailPixels : kStep;
    const std::size_t last = columns - count;
    const std::uint64_t black =
        tail ? BlackBitsOfLast5Rgb24(row + 3 * columns) : BlackBitsOfStep(row + 3 * last);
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

// Nearly every image is at least as wide as the block.
TRowBits BlackBitsRgb24Plain(const std::uint8_t* row, std::size_t columns) {
  if (columns == kPatternSide) return BlackBitsRgb24Of<16, BlackBitsOf16Rgb24>(row, kPatternSide);
  return BlackBitsRgb24Of<16, BlackBitsOf16Rgb24>(row, columns);
}

#if defined(NELT_AVX2_VERSIONS)
// Flattened, so that the steps are inlined into the loop the plain version shares.
__attribute__((target("avx2"), flatten)) TRowBits BlackBitsRgb24Avx2(const std::uint8_t* row,
                                                                     std::size_t columns) {
  if (columns == kPatternSide) return BlackBitsRgb24Of<32, BlackBitsOf32Rgb24>(row, kPatternSide);
  return BlackBitsRgb24Of<32, BlackBitsOf32Rgb24>(row, columns);
}
constexpr TRgb24RowBits kRgb24Avx2 = BlackBitsRgb24Avx2;
#else
constexpr TRgb24RowBits kRgb24Avx2 = nullptr;
#endif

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

}  // namespace

TRowBits BlackBitsOfColors(const TColor* colors, std::size_t columns) {
  TRowBits bits{};
  for (std::size_t x = 0; x < columns; ++x)
    bits[x / kPatternBitsPerWord] |= std::uint64_t{IsBlack(colors[x])} << (x % kPatternBitsPerWord);
  return bits;
}

// With the bits in pixel order, black is ((set ^ flip) & varying) | always, where the palette
// decides flip, varying and always (all clear past the columns).
TIndexed1Bits::TIndexed1Bits(const TBmpPalette& palette, std::size_t columns)
    : bytes_((columns + 7) / 8) {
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

// With SSE2 the sixteen bytes become black bits without leaving the register; only at the
// file's very end are they read one by one.
TRowBits TIndexed1Bits::Row(std::span<const std::uint8_t> bytes) const {
  static_assert(sizeof(TRowBits) == 16);
  TRowBits bits;
  if (bytes.size() < kReadBytes) {
    for (std::size_t w = 0; w < bits.size(); ++w) {
      const std::size_t first = 8 * w;
      const std::size_t count = first < bytes_ ? std::min<std::size_t>(8, bytes_ - first) : 0;
      bits[w] = Black(ReverseBitsOfEachByte(LittleEndianBytes(bytes.data() + first, count)), w);
    }
    return bits;
  }
#if defined(__SSE2__)
  const auto load = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
  __m128i v = load(bytes.data());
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
  for (std::size_t w = 0; w < bits.size(); ++w)
    bits[w] = Black(ReverseBitsOfEachByte(LittleEndianBytes(bytes.data() + 8 * w, 8)), w);
#endif
  return bits;
}

TRgb24RowBits BlackBitsRgb24Version() {
  static const TRgb24RowBits picked =
      VersionForThisCpu<TRgb24RowBits>(BlackBitsRgb24Plain, kRgb24Avx2, TCpuFeature::Avx2);
  return picked;
}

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

}  // namespace nelt
