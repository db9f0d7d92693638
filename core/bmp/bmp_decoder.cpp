// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bmp/bmp_decoder.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "core/bmp/bmp_row_bits.h"

namespace nelt {
namespace {

using Bytes = std::span<const std::uint8_t>;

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

// ---- Uncompressed rows as colours: one function per pixel format. Each reads exactly the
// bytes that hold `columns` pixels, which the caller has checked are present.

BmpStatus DecodeRowIndexed8(const std::uint8_t* row, const TBmpPalette& palette, TColor* out,
                            std::size_t columns) {
  for (std::size_t x = 0; x < columns; ++x) {
    if (row[x] >= palette.size) return BmpStatus::NotValid;
    out[x] = palette.colors[row[x]];
  }
  return BmpStatus::Ok;
}

// 1, 2 or 4 bits a pixel, the leftmost pixel in the high bits of each byte: a byte at a time,
// its pixels by shifting, so that no pixel costs a division.
template <unsigned kBits>
BmpStatus DecodeRowIndexedPacked(const std::uint8_t* row, const TBmpPalette& palette, TColor* out,
                                 std::size_t columns) {
  constexpr unsigned kPerByte = 8 / kBits;
  constexpr unsigned kValueMask = (1u << kBits) - 1;
  std::size_t x = 0;
  for (; x + kPerByte <= columns; ++row) {
    const unsigned byte = *row;
    for (unsigned i = 0; i < kPerByte; ++i, ++x) {
      const unsigned index = (byte >> (8 - kBits * (i + 1))) & kValueMask;
      if (index >= palette.size) return BmpStatus::NotValid;
      out[x] = palette.colors[index];
    }
  }
  for (unsigned i = 0; x < columns; ++i, ++x) {  // the last byte, partly used
    const unsigned index = (*row >> (8 - kBits * (i + 1))) & kValueMask;
    if (index >= palette.size) return BmpStatus::NotValid;
    out[x] = palette.colors[index];
  }
  return BmpStatus::Ok;
}

// 16 or 32 bits a pixel, little-endian, each channel where its mask says.
void DecodeRowBitfields(const std::uint8_t* row, std::size_t pixelBytes,
                        const std::array<TChannel, 3>& channels, TColor* out, std::size_t columns) {
  for (std::size_t x = 0; x < columns; ++x, row += pixelBytes) {
    const std::uint32_t pixel = pixelBytes == 2 ? U16(row) : U32(row);
    out[x] = RgbColor(channels[0].Of(pixel), channels[1].Of(pixel), channels[2].Of(pixel));
  }
}

// Blue, green, red in a pixel's first three bytes (24-bit, and the common 32-bit layout with
// its fourth unused or alpha): no arithmetic needed.
void DecodeRowBgr(const std::uint8_t* row, std::size_t pixelBytes, TColor* out,
                  std::size_t columns) {
  for (std::size_t x = 0; x < columns; ++x, row += pixelBytes)
    out[x] = RgbColor(row[2], row[1], row[0]);
}

// Any row's first pixels as colours, by the format's function.
class TColorRows {
 public:
  explicit TColorRows(const TBmpHeaders& headers)
      : headers_(headers),
        channels_{TChannel(headers.masks[0]), TChannel(headers.masks[1]),
                  TChannel(headers.masks[2])},
        bgrx32_(headers.bitsPerPixel == 32 && headers.masks[0] == 0x00FF0000 &&
                headers.masks[1] == 0x0000FF00 && headers.masks[2] == 0x000000FF) {}

  BmpStatus Colors(const std::uint8_t* row, TColor* out, std::size_t columns) const {
    const TBmpPalette& palette = headers_.palette;
    switch (headers_.bitsPerPixel) {
      case 1: return DecodeRowIndexedPacked<1>(row, palette, out, columns);
      case 2: return DecodeRowIndexedPacked<2>(row, palette, out, columns);
      case 4: return DecodeRowIndexedPacked<4>(row, palette, out, columns);
      case 8: return DecodeRowIndexed8(row, palette, out, columns);
      case 16: DecodeRowBitfields(row, 2, channels_, out, columns); break;
      case 24: DecodeRowBgr(row, 3, out, columns); break;
      case 32:
        if (bgrx32_)
          DecodeRowBgr(row, 4, out, columns);
        else
          DecodeRowBitfields(row, 4, channels_, out, columns);
        break;
    }
    return BmpStatus::Ok;
  }

 private:
  const TBmpHeaders& headers_;
  std::array<TChannel, 3> channels_;
  bool bgrx32_;
};

// Where a scan of the pixel data, through every row or a whole run-length stream, stops.
std::uint64_t ScanEnd(const TBmpHeaders& headers) { return headers.pixelOffset + kMaxScannedBytes; }

// ---- Uncompressed images. Stored row r (the bottom one first unless the image is top-down)
// lies at pixelOffset + r * stride, the last needing no padding.

// Where the last row's pixels end: false where that is past any offset a file can have (those
// of a signed 64-bit position), so that no place a row is read from overflows.
bool StoredRowsEnd(const TBmpHeaders& headers, std::uint64_t& end) {
  constexpr auto kLargest = std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  const std::uint64_t before =
      headers.pixelOffset + headers.RowBytes(static_cast<std::uint64_t>(headers.width));
  const auto rows = static_cast<std::uint64_t>(headers.height);
  if ((rows - 1) > (kLargest - before) / headers.Stride()) return false;
  end = before + (rows - 1) * headers.Stride();
  return true;
}

// Whether every index of a stored row names a palette entry, from the largest index each
// byte value holds: a lookup a byte, or at 8 bits a pixel the byte itself, which compilers
// compare many at a time. The last byte's bits past the row's width are no pixels, and count
// as index 0.
class TIndexCheck {
 public:
  explicit TIndexCheck(const TBmpHeaders& headers)
      : entries_(headers.palette.size),
        byteIsIndex_(headers.bitsPerPixel == 8),
        rowBytes_(headers.RowBytes(static_cast<std::uint64_t>(headers.width))),
        scanEnd_(ScanEnd(headers)) {
    const unsigned bpp = headers.bitsPerPixel;
    const unsigned valueMask = (1u << bpp) - 1;
    for (unsigned byte = 0; byte < largestIndexOf_.size(); ++byte)
      for (unsigned shift = 0; shift < 8; shift += bpp)
        largestIndexOf_[byte] =
            std::max(largestIndexOf_[byte], static_cast<std::uint8_t>((byte >> shift) & valueMask));
    const unsigned usedBits =
        static_cast<unsigned>(static_cast<std::uint64_t>(headers.width) * bpp % 8);
    lastMask_ = static_cast<std::uint8_t>(usedBits == 0 ? 0xFFu : 0xFF00u >> usedBits);
  }

  // The stored row at `offset`, read a window at a time: past the scan's end, the file is
  // taken to end.
  BmpStatus Row(TByteSource& file, std::uint64_t offset) const {
    constexpr std::uint64_t kWindowBytes = TByteSource::kWindowBytes;
    if (offset + rowBytes_ > scanEnd_) return BmpStatus::Truncated;
    for (std::uint64_t at = 0; at < rowBytes_; at += kWindowBytes) {
      const auto count = static_cast<std::size_t>(std::min(kWindowBytes, rowBytes_ - at));
      const Bytes bytes = file.Bytes(offset + at, count);
      if (bytes.size() < count) return BmpStatus::Truncated;
      const bool last = at + count == rowBytes_;
      std::uint8_t largest = Largest(bytes.first(count - last));
      if (last) largest = std::max(largest, largestIndexOf_[bytes[count - 1] & lastMask_]);
      if (largest >= entries_) return BmpStatus::NotValid;
    }
    return BmpStatus::Ok;
  }

 private:
  std::uint8_t Largest(Bytes bytes) const {
    std::uint8_t largest = 0;
    if (byteIsIndex_)
      for (const std::uint8_t byte : bytes) largest = std::max(largest, byte);
    else
      for (const std::uint8_t byte : bytes) largest = std::max(largest, largestIndexOf_[byte]);
    return largest;
  }

  unsigned entries_;
  bool byteIsIndex_;
  std::uint64_t rowBytes_;
  std::uint64_t scanEnd_;
  std::array<std::uint8_t, 256> largestIndexOf_{};
  std::uint8_t lastMask_;
};

// The block's rows go to `put(y, bytes)`, in the order they lie in the file, each with the
// bytes that hold its first `columns` pixels: no more, as the file may end there.
// Only an indexed image whose palette has fewer than 2^bpp entries can hold an index that names
// no colour; its every row is read to tell. A file cut short anywhere is Truncated, pixel data
// no bitmap can hold NotValid.
template <class PutRow>
BmpStatus DecodeStoredRows(TByteSource& file, const TBmpHeaders& headers, std::uint64_t columns,
                           std::uint64_t blockRows, const PutRow& put) {
  std::uint64_t end = 0;
  if (!StoredRowsEnd(headers, end)) return BmpStatus::Truncated;
  const auto height = static_cast<std::uint64_t>(headers.height);
  const std::uint64_t kept = std::min(blockRows, height);
  const auto bytesOfColumns = static_cast<std::size_t>(headers.RowBytes(columns));
  std::optional<TIndexCheck> indices;
  if (headers.bitsPerPixel <= 8 && headers.palette.size < (1u << headers.bitsPerPixel))
    indices.emplace(headers);
  // The stored rows to read: the block's alone, or every one.
  std::uint64_t first = headers.topDown ? 0 : height - kept;
  std::uint64_t last = headers.topDown ? kept : height;
  if (indices) first = 0, last = height;

  BmpStatus status = BmpStatus::Ok;
  // Row r's place and its row from the top, y, followed from one row to the next (y runs down
  // in a bottom-up file, and past 0 only as the loop ends).
  const std::uint64_t stride = headers.Stride();
  std::uint64_t offset = headers.pixelOffset + first * stride;
  std::uint64_t y = headers.topDown ? first : height - 1 - first;
  for (std::uint64_t r = first; r < last && status == BmpStatus::Ok;
       ++r, offset += stride, y = headers.topDown ? y + 1 : y - 1) {
    if (y < kept) {
      const Bytes bytes = file.Bytes(offset, bytesOfColumns);
      if (bytes.size() < bytesOfColumns) return BmpStatus::Truncated;
      status = put(static_cast<std::size_t>(y), bytes);  // within the block
    }
    if (indices && status == BmpStatus::Ok) status = indices->Row(file, offset);
  }
  if (status == BmpStatus::Truncated) return status;
  // Pixel data no bitmap holds, or none found: the file's end decides whether it is all there.
  if (!file.Reaches(end)) return BmpStatus::Truncated;
  return status;
}

BmpStatus ColorsUncompressed(TByteSource& file, const TBmpHeaders& headers, TBlockSize block,
                             TImage& image) {
  const auto columns =
      static_cast<std::size_t>(std::min<std::int64_t>(headers.width, block.Columns));
  const auto rows = static_cast<std::size_t>(std::min<std::int64_t>(headers.height, block.Rows));
  std::vector<TColor> pixels(columns * rows);
  const TColorRows colors(headers);
  const BmpStatus status =
      DecodeStoredRows(file, headers, columns, rows, [&](std::size_t y, Bytes bytes) {
        return colors.Colors(bytes.data(), &pixels[y * columns], columns);
      });
  if (status != BmpStatus::Ok) return status;
  image.Width = static_cast<int>(columns);
  image.Height = static_cast<int>(rows);
  image.Pixels = std::move(pixels);
  return BmpStatus::Ok;
}

// The common formats straight to bits, the others through their colours.
BmpStatus BlackBitsUncompressed(TByteSource& file, const TBmpHeaders& headers, TPatternBits& bits) {
  const auto columns =
      static_cast<std::size_t>(std::min<std::int64_t>(headers.width, kPatternSide));
  TPatternBits black{};
  BmpStatus status = BmpStatus::Ok;
  if (headers.bitsPerPixel == 1 && headers.palette.size == 2) {
    const TIndexed1Bits indexed1(headers.palette, columns);
    status =
        DecodeStoredRows(file, headers, columns, kPatternSide, [&](std::size_t y, Bytes bytes) {
          PutBlockRow(indexed1.Row(bytes), y, black);
          return BmpStatus::Ok;
        });
  } else if (headers.bitsPerPixel == 24) {
    status =
        DecodeStoredRows(file, headers, columns, kPatternSide, [&](std::size_t y, Bytes bytes) {
          PutBlockRow(BlackBitsRgb24(bytes.data(), columns), y, black);
          return BmpStatus::Ok;
        });
  } else {
    const TColorRows colors(headers);
    status =
        DecodeStoredRows(file, headers, columns, kPatternSide, [&](std::size_t y, Bytes bytes) {
          std::array<TColor, kPatternSide> row;
          const BmpStatus s = colors.Colors(bytes.data(), row.data(), columns);
          PutBlockRow(BlackBitsOfColors(row.data(), columns), y, black);
          return s;
        });
  }
  if (status != BmpStatus::Ok) return status;
  bits = black;
  return BmpStatus::Ok;
}

// ---- Run-length streams (RLE8, RLE4), always bottom-up, read code by code to their end.
// Pixels the stream skips keep palette entry 0. A run or delta that leaves the image makes the
// stream invalid; a stream that ends before its end-of-bitmap code is cut short.

// Where a stream's pixels go: the block's colours, filled with `background` at first.
class TRleColors {
 public:
  TRleColors(const TBmpHeaders& headers, TBlockSize block, TColor background)
      : columns_(std::min<std::int64_t>(headers.width, block.Columns)),
        rows_(std::min<std::int64_t>(headers.height, block.Rows)),
        pixels_(static_cast<std::size_t>(columns_ * rows_), background) {}
  std::int64_t Columns() const { return columns_; }
  std::int64_t Rows() const { return rows_; }
  void Put(std::int64_t x, std::int64_t y, TColor color) {
    pixels_[static_cast<std::size_t>(y * columns_ + x)] = color;
  }
  void MoveTo(TImage& image) {
    image.Width = static_cast<int>(columns_);
    image.Height = static_cast<int>(rows_);
    image.Pixels = std::move(pixels_);
  }

 private:
  std::int64_t columns_, rows_;
  std::vector<TColor> pixels_;
};

// Or only the black bits of the pattern block, where the image covers it.
class TRleBlackBits {
 public:
  TRleBlackBits(const TBmpHeaders& headers, TColor background)
      : columns_(std::min<std::int64_t>(headers.width, kPatternSide)),
        rows_(std::min<std::int64_t>(headers.height, kPatternSide)) {
    if (IsBlack(background))
      for (std::int64_t y = 0; y < rows_; ++y)
        for (std::int64_t x = 0; x < columns_; ++x) Put(x, y, background);
  }
  std::int64_t Columns() const { return columns_; }
  std::int64_t Rows() const { return rows_; }
  void Put(std::int64_t x, std::int64_t y, TColor color) {
    const auto i = static_cast<std::size_t>(y * kPatternSide + x);
    const std::uint64_t bit = std::uint64_t{1} << (i % kPatternBitsPerWord);
    std::uint64_t& word = bits_[i / kPatternBitsPerWord];
    word = IsBlack(color) ? word | bit : word & ~bit;
  }
  const TPatternBits& Bits() const { return bits_; }

 private:
  std::int64_t columns_, rows_;
  TPatternBits bits_{};
};

template <class Target>
class TRleCursor {
 public:
  TRleCursor(Target& target, const TBmpHeaders& headers)
      : target_(target),
        width_(headers.width),
        height_(headers.height),
        palette_(headers.palette) {}

  // Room for `count` more pixels in the current row?
  bool Fits(std::int64_t count) const { return row_ < height_ && x_ + count <= width_; }
  // A run of `count` pixels alternating two indices (the same one twice for RLE8), which must
  // name palette entries: checked once, and only the pixels in the target's block put there.
  bool PutRun(unsigned count, unsigned even, unsigned odd) {
    if (even >= palette_.size || (count > 1 && odd >= palette_.size)) return false;
    const std::int64_t y = height_ - 1 - row_;
    for (std::int64_t i = 0, kept = Kept(y, count); i < kept; ++i)
      target_.Put(x_ + i, y, palette_.colors[i % 2 == 0 ? even : odd]);
    x_ += count;
    return true;
  }
  // Literal pixels, pixel i of them index(i), each checked.
  template <class Index>
  bool PutEach(unsigned count, const Index& index) {
    const std::int64_t y = height_ - 1 - row_;
    const std::int64_t kept = Kept(y, count);
    for (unsigned i = 0; i < count; ++i) {
      const unsigned entry = index(i);
      if (entry >= palette_.size) return false;
      if (i < kept) target_.Put(x_ + i, y, palette_.colors[entry]);
    }
    x_ += count;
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
  // How many of `count` pixels from the cursor on lie in the target's block, on image row y.
  std::int64_t Kept(std::int64_t y, unsigned count) const {
    if (y >= target_.Rows()) return 0;
    return std::clamp<std::int64_t>(target_.Columns() - x_, 0, count);
  }

  const TBmpPalette& palette_;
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

// A run-length stream's bytes in order, each code's asked for alone (a pipe may hold no more):
// the stream ends where the file does or at `end`, whichever comes first.
class TStreamBytes {
 public:
  TStreamBytes(TByteSource& file, std::uint64_t start, std::uint64_t end)
      : file_(file), at_(start), end_(end) {}

  // The next `count` bytes, fewer where the stream ends sooner.
  Bytes Next(std::size_t count) {
    const Bytes next =
        file_.Bytes(at_, static_cast<std::size_t>(std::min<std::uint64_t>(count, end_ - at_)));
    at_ += next.size();
    return next;
  }
  // Past `count` bytes without reading them.
  void Skip(std::size_t count) { at_ = std::min(at_ + count, end_); }

 private:
  TByteSource& file_;
  std::uint64_t at_;
  std::uint64_t end_;
};

template <class Target>
BmpStatus DecodeRle(TByteSource& file, const TBmpHeaders& headers, Target& target) {
  if (!file.Reaches(headers.pixelOffset)) return BmpStatus::Truncated;
  const unsigned bpp = headers.compression == kBmpRle8 ? 8 : 4;
  TRleCursor<Target> cursor(target, headers);
  TStreamBytes stream(file, headers.pixelOffset, ScanEnd(headers));
  for (;;) {
    const Bytes code = stream.Next(2);
    if (code.size() < 2) return BmpStatus::Truncated;
    const unsigned count = code[0];
    const unsigned value = code[1];
    if (count > 0) {  // a run of `count` pixels repeating the byte `value`
      if (!cursor.Fits(count)) return BmpStatus::NotValid;
      if (!cursor.PutRun(count, RunIndex(value, 0, bpp), RunIndex(value, 1, bpp)))
        return BmpStatus::NotValid;
      continue;
    }
    switch (value) {
      case 0: cursor.EndOfLine(); break;
      case 1: return BmpStatus::Ok;
      case 2: {
        const Bytes delta = stream.Next(2);
        if (delta.size() < 2) return BmpStatus::Truncated;
        if (!cursor.Move(delta[0], delta[1])) return BmpStatus::NotValid;
        break;
      }
      default: {  // `value` literal pixels, padded to a whole number of 16-bit words
        const std::size_t dataBytes = bpp == 8 ? value : (value + 1) / 2;
        const Bytes data = stream.Next(dataBytes);
        if (data.size() < dataBytes) return BmpStatus::Truncated;
        if (!cursor.Fits(value)) return BmpStatus::NotValid;
        if (!cursor.PutEach(value, [&](unsigned i) { return AbsoluteIndex(data.data(), i, bpp); }))
          return BmpStatus::NotValid;
        stream.Skip(dataBytes % 2);
      }
    }
  }
}

// The pixels of a file whose headers are read, as the block's colours.
BmpStatus Colors(TByteSource& file, const TBmpHeaders& headers, TBlockSize block, TImage& image) {
  if (!headers.RunLength()) return ColorsUncompressed(file, headers, block, image);
  TRleColors decoded(headers, block, headers.palette.colors[0]);
  const BmpStatus status = DecodeRle(file, headers, decoded);
  if (status == BmpStatus::Ok) decoded.MoveTo(image);
  return status;
}

// Or as the pattern block's black bits.
BmpStatus BlackBits(TByteSource& file, const TBmpHeaders& headers, TPatternBits& bits) {
  if (!headers.RunLength()) return BlackBitsUncompressed(file, headers, bits);
  TRleBlackBits decoded(headers, headers.palette.colors[0]);
  const BmpStatus status = DecodeRle(file, headers, decoded);
  if (status == BmpStatus::Ok) bits = decoded.Bits();
  return status;
}

// What every decode begins with: an empty file is an empty image, `decoded` made anew; any
// other is read by its headers, then its pixels by `pixels(headers)`.
template <class Decoded, class Pixels>
BmpStatus Decode(TByteSource& file, Decoded& decoded, const Pixels& pixels) {
  if (file.Bytes(0, 1).empty()) {
    decoded = Decoded{};
    return BmpStatus::Ok;
  }
  TBmpHeaders headers;
  if (const BmpStatus s = ReadBmpHeaders(file, headers); s != BmpStatus::Ok) return s;
  return pixels(headers);
}

}  // namespace

BmpStatus DecodeBmp(TByteSource& file, TBlockSize block, TImage& image) {
  return Decode(file, image, [&](const TBmpHeaders& h) { return Colors(file, h, block, image); });
}

BmpStatus DecodeBmpBlackBits(TByteSource& file, TPatternBits& bits) {
  return Decode(file, bits, [&](const TBmpHeaders& h) { return BlackBits(file, h, bits); });
}

}  // namespace nelt
