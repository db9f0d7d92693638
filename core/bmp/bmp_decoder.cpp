// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bmp/bmp_decoder.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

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
      lookup_.reserve(std::size_t{max_} + 1);
      for (std::uint32_t v = 0; v <= max_; ++v) lookup_.push_back(Widen(v));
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

// What a decode keeps of each pixel: its colour, for a picture; or whether it is black (1) or
// not (0), which is all that recognizing a file needs of it. Every format's rows are decoded by
// the same function for both, which keeps what the caller collects of each colour it makes.
template <class Pixel>
Pixel PixelOf(TColor color);
template <>
TColor PixelOf<TColor>(TColor color) {
  return color;
}
template <>
TBlackFlag PixelOf<TBlackFlag>(TColor color) {
  return IsBlack(color);
}

// Where a decode puts the block's pixels: `columns` by `rows`, row y from Row(y) on, each row
// `stride` pixels after the one before.
template <class Pixel>
struct TBlockRows {
  Pixel* pixels;
  std::size_t stride;
  std::size_t columns, rows;
  Pixel* Row(std::size_t y) const { return pixels + y * stride; }
};

// The palette's entries as the decode keeps them, each made once an image; those past the
// palette's size as an entry of colour 0 would be.
template <class Pixel>
struct TPixelPalette {
  explicit TPixelPalette(const TBmpPalette& palette) : size(palette.size) {
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = PixelOf<Pixel>(palette.colors[i]);
  }
  std::array<Pixel, 256> entries;
  unsigned size;
};

// ---- Uncompressed rows: one function per pixel format, each making every pixel's colour and
// keeping of it what the caller collects, and reading exactly the bytes that hold `columns`
// pixels, which the caller has checked are present. An index is not checked here: a palette
// entry past the palette's size is black and names no colour, and the rows of an image whose
// palette lacks entries are all checked by TIndexCheck.

// The colours of the pixels that each of the sixteen values of a nibble holds at 1, 2 or 4 bits
// a pixel (4 / bpp of them, the leftmost in the high bits), made once an image: a packed row is
// copied from them a nibble at a time, which at 1 bit a pixel takes a third of the time of
// looking up each pixel.
template <class Pixel>
class TNibblePixels {
 public:
  TNibblePixels(const TPixelPalette<Pixel>& palette, unsigned bits) {
    const unsigned perNibble = 4 / bits;
    for (unsigned nibble = 0; nibble < 16; ++nibble)
      for (unsigned i = 0; i < perNibble; ++i)
        pixels_[nibble * perNibble + i] =
            palette.entries[(nibble >> (4 - bits * (i + 1))) & ((1u << bits) - 1)];
  }
  const Pixel* Of(unsigned nibble, unsigned perNibble) const {
    return &pixels_[nibble * perNibble];
  }

 private:
  std::array<Pixel, 64> pixels_;
};

// 1, 2 or 4 bits a pixel: each byte's two nibbles from their colours, then the last byte's
// pixels, which may not fill it.
template <unsigned kBits, class Pixel>
void DecodeRowPacked(const std::uint8_t* row, const TNibblePixels<Pixel>& nibbles,
                     const TPixelPalette<Pixel>& palette, Pixel* out, std::size_t columns) {
  constexpr unsigned kPerNibble = 4 / kBits;
  std::size_t x = 0;
  for (; x + 2 * kPerNibble <= columns; x += 2 * kPerNibble, ++row) {
    const unsigned byte = *row;
    std::copy_n(nibbles.Of(byte >> 4, kPerNibble), kPerNibble, out + x);
    std::copy_n(nibbles.Of(byte & 0x0F, kPerNibble), kPerNibble, out + x + kPerNibble);
  }
  for (unsigned i = 0; x < columns; ++i, ++x)
    out[x] = palette.entries[(*row >> (8 - kBits * (i + 1))) & ((1u << kBits) - 1)];
}

// 8 bits a pixel: each byte an index.
template <class Pixel>
void DecodeRowIndexed8(const std::uint8_t* row, const TPixelPalette<Pixel>& palette, Pixel* out,
                       std::size_t columns) {
  for (std::size_t x = 0; x < columns; ++x) out[x] = palette.entries[row[x]];
}

// 16 or 32 bits a pixel, little-endian, each channel where its mask says.
template <class Pixel>
void DecodeRowBitfields(const std::uint8_t* row, std::size_t pixelBytes,
                        const std::array<TChannel, 3>& channels, Pixel* out, std::size_t columns) {
  for (std::size_t x = 0; x < columns; ++x, row += pixelBytes) {
    const std::uint32_t pixel = pixelBytes == 2 ? U16(row) : U32(row);
    out[x] = PixelOf<Pixel>(
        RgbColor(channels[0].Of(pixel), channels[1].Of(pixel), channels[2].Of(pixel)));
  }
}

// Eight bytes read most significant first: a 24-bit pixel's blue, green and red bytes then lie
// where a colour (0x00BBGGRR) has them.
std::uint64_t BigEndian64(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = value << 8 | bytes[i];
  return value;
}

// 24 bits a pixel, blue, green, red: eight pixels from the three reads of eight bytes that
// cover their 24, each colour three bytes of one read, or of two where a pixel straddles them;
// the row's last pixels one by one.
template <class Pixel>
void DecodeRowBgr24(const std::uint8_t* row, Pixel* out, std::size_t columns) {
  constexpr std::uint64_t kColorBits = 0xFFFFFF;
  std::size_t x = 0;
  for (; x + 8 <= columns; x += 8, row += 24) {
    const std::uint64_t a = BigEndian64(row), b = BigEndian64(row + 8), c = BigEndian64(row + 16);
    out[x] = PixelOf<Pixel>(static_cast<TColor>(a >> 40));
    out[x + 1] = PixelOf<Pixel>(static_cast<TColor>(a >> 16 & kColorBits));
    out[x + 2] = PixelOf<Pixel>(static_cast<TColor>((a & 0xFFFF) << 8 | b >> 56));
    out[x + 3] = PixelOf<Pixel>(static_cast<TColor>(b >> 32 & kColorBits));
    out[x + 4] = PixelOf<Pixel>(static_cast<TColor>(b >> 8 & kColorBits));
    out[x + 5] = PixelOf<Pixel>(static_cast<TColor>((b & 0xFF) << 16 | c >> 48));
    out[x + 6] = PixelOf<Pixel>(static_cast<TColor>(c >> 24 & kColorBits));
    out[x + 7] = PixelOf<Pixel>(static_cast<TColor>(c & kColorBits));
  }
  for (; x < columns; ++x, row += 3) out[x] = PixelOf<Pixel>(RgbColor(row[2], row[1], row[0]));
}

// 32 bits a pixel in the common layout: blue, green, red, and a fourth byte unused or alpha.
template <class Pixel>
void DecodeRowBgrx32(const std::uint8_t* row, Pixel* out, std::size_t columns) {
  for (std::size_t x = 0; x < columns; ++x, row += 4)
    out[x] = PixelOf<Pixel>(RgbColor(row[2], row[1], row[0]));
}

// Any row's first pixels, by the format's function.
template <class Pixel>
class TPixelRows {
 public:
  explicit TPixelRows(const TBmpHeaders& headers)
      : headers_(headers),
        palette_(headers.palette),
        channels_{TChannel(headers.masks[0]), TChannel(headers.masks[1]),
                  TChannel(headers.masks[2])},
        bgrx32_(headers.bitsPerPixel == 32 && headers.masks[0] == 0x00FF0000 &&
                headers.masks[1] == 0x0000FF00 && headers.masks[2] == 0x000000FF),
        nibbles_(headers.bitsPerPixel <= 4 ? std::optional<TNibblePixels<Pixel>>(
                                                 std::in_place, palette_, headers.bitsPerPixel)
                                           : std::nullopt) {}

  void Decode(const std::uint8_t* row, Pixel* out, std::size_t columns) const {
    const TPixelPalette<Pixel>& palette = palette_;
    switch (headers_.bitsPerPixel) {
      case 1: DecodeRowPacked<1>(row, *nibbles_, palette, out, columns); break;
      case 2: DecodeRowPacked<2>(row, *nibbles_, palette, out, columns); break;
      case 4: DecodeRowPacked<4>(row, *nibbles_, palette, out, columns); break;
      case 8: DecodeRowIndexed8(row, palette, out, columns); break;
      case 16: DecodeRowBitfields(row, 2, channels_, out, columns); break;
      case 24: DecodeRowBgr24(row, out, columns); break;
      case 32:
        if (bgrx32_)
          DecodeRowBgrx32(row, out, columns);
        else
          DecodeRowBitfields(row, 4, channels_, out, columns);
        break;
    }
  }

 private:
  const TBmpHeaders& headers_;
  TPixelPalette<Pixel> palette_;
  std::array<TChannel, 3> channels_;
  bool bgrx32_;
  std::optional<TNibblePixels<Pixel>> nibbles_;  // for 1, 2 and 4 bits a pixel
};

// Where a scan of the pixel data, through every row or a whole run-length stream, stops.
std::uint64_t ScanEnd(const TBmpHeaders& headers) {
  return headers.pixelOffset + kMaxBytesReadThrough;
}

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

// The block's rows, each from the bytes that hold its first `block.columns` pixels
// (no more, as the file may end there), in the order they lie in the file. Only an indexed
// image whose palette has fewer than 2^bpp entries can hold an index that names no colour; its
// every row is read to tell. A file cut short anywhere is Truncated, pixel data no bitmap can
// hold NotValid.
template <class Pixel>
BmpStatus DecodeStoredRows(TByteSource& file, const TBmpHeaders& headers,
                           const TBlockRows<Pixel>& block) {
  std::uint64_t end = 0;
  if (!StoredRowsEnd(headers, end)) return BmpStatus::Truncated;
  const auto height = static_cast<std::uint64_t>(headers.height);
  const auto bytesOfColumns = static_cast<std::size_t>(headers.RowBytes(block.columns));
  std::optional<TIndexCheck> indices;
  if (headers.bitsPerPixel <= 8 && headers.palette.size < (1u << headers.bitsPerPixel))
    indices.emplace(headers);
  // The stored rows to read: the block's alone, or every one.
  std::uint64_t first = headers.topDown ? 0 : height - block.rows;
  std::uint64_t last = headers.topDown ? block.rows : height;
  if (indices) first = 0, last = height;

  const TPixelRows<Pixel> pixels(headers);
  BmpStatus status = BmpStatus::Ok;
  // Row r's place and its row from the top, y, followed from one row to the next (y runs down
  // in a bottom-up file, and past 0 only as the loop ends).
  const std::uint64_t stride = headers.Stride();
  std::uint64_t offset = headers.pixelOffset + first * stride;
  std::uint64_t y = headers.topDown ? first : height - 1 - first;
  for (std::uint64_t r = first; r < last && status == BmpStatus::Ok;
       ++r, offset += stride, y = headers.topDown ? y + 1 : y - 1) {
    if (y < block.rows) {
      const Bytes bytes = file.Bytes(offset, bytesOfColumns);
      if (bytes.size() < bytesOfColumns) return BmpStatus::Truncated;
      pixels.Decode(bytes.data(), block.Row(static_cast<std::size_t>(y)), block.columns);
    }
    if (indices) status = indices->Row(file, offset);
  }
  if (status == BmpStatus::Truncated) return status;
  // Pixel data no bitmap holds, or none found: the file's end decides whether it is all there.
  if (!file.Reaches(end)) return BmpStatus::Truncated;
  return status;
}

// ---- Run-length streams (RLE8, RLE4), always bottom-up, read code by code to their end.
// Pixels the stream skips keep palette entry 0. A run or delta that leaves the image makes the
// stream invalid; a stream that ends before its end-of-bitmap code is cut short.

template <class Pixel>
class TRleCursor {
 public:
  TRleCursor(const TBlockRows<Pixel>& block, const TBmpHeaders& headers)
      : block_(block), width_(headers.width), height_(headers.height), palette_(headers.palette) {}

  // Room for `count` more pixels in the current row?
  bool Fits(std::int64_t count) const { return row_ < height_ && x_ + count <= width_; }
  // A run of `count` pixels alternating two indices (the same one twice for RLE8), which must
  // name palette entries: checked once, and only the pixels in the block put there.
  bool PutRun(unsigned count, unsigned even, unsigned odd) {
    if (even >= palette_.size || (count > 1 && odd >= palette_.size)) return false;
    const std::int64_t y = height_ - 1 - row_;
    for (std::int64_t i = 0, kept = Kept(y, count); i < kept; ++i)
      block_.Row(static_cast<std::size_t>(y))[x_ + i] = palette_.entries[i % 2 == 0 ? even : odd];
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
      if (i < kept) block_.Row(static_cast<std::size_t>(y))[x_ + i] = palette_.entries[entry];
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
  const TBlockRows<Pixel>& block_;
  std::int64_t width_, height_;
  // How many of `count` pixels from the cursor on lie in the block, on image row y.
  std::int64_t Kept(std::int64_t y, unsigned count) const {
    if (y >= static_cast<std::int64_t>(block_.rows)) return 0;
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(block_.columns) - x_, 0, count);
  }

  const TPixelPalette<Pixel> palette_;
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

template <class Pixel>
BmpStatus DecodeRunLength(TByteSource& file, const TBmpHeaders& headers,
                          const TBlockRows<Pixel>& block) {
  if (!file.Reaches(headers.pixelOffset)) return BmpStatus::Truncated;
  for (std::size_t y = 0; y < block.rows; ++y)
    std::fill_n(block.Row(y), block.columns, PixelOf<Pixel>(headers.palette.colors[0]));
  const unsigned bpp = headers.compression == kBmpRle8 ? 8 : 4;
  TRleCursor<Pixel> cursor(block, headers);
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

// Decodes a file's top-left block, of the image's size up to `block`, into the rows
// `place(columns, rows)` gives; an empty file gives a block of 0 x 0.
template <class Pixel, class Place>
BmpStatus DecodeInto(TByteSource& file, TBlockSize block, const Place& place) {
  if (file.Bytes(0, 1).empty()) {
    place(0, 0);
    return BmpStatus::Ok;
  }
  TBmpHeaders headers;
  if (const BmpStatus s = ReadBmpHeaders(file, headers); s != BmpStatus::Ok) return s;
  const TBlockRows<Pixel> rows =
      place(static_cast<std::size_t>(std::min<std::int64_t>(headers.width, block.Columns)),
            static_cast<std::size_t>(std::min<std::int64_t>(headers.height, block.Rows)));
  if (headers.RunLength()) return DecodeRunLength(file, headers, rows);
  return DecodeStoredRows(file, headers, rows);
}

}  // namespace

BmpStatus DecodeBmp(TByteSource& file, TBlockSize block, TImage& image) {
  TImage decoded;
  const BmpStatus status =
      DecodeInto<TColor>(file, block, [&](std::size_t columns, std::size_t rows) {
        decoded.Width = static_cast<int>(columns);
        decoded.Height = static_cast<int>(rows);
        decoded.Pixels.resize(columns * rows);
        return TBlockRows<TColor>{decoded.Pixels.data(), columns, columns, rows};
      });
  if (status == BmpStatus::Ok) image = std::move(decoded);
  return status;
}

BmpStatus DecodeBmpBlackBits(TByteSource& file, TPatternBits& bits) {
  TBlackFlags black;
  const BmpStatus status =
      DecodeInto<TBlackFlag>(file, TBlockSize{}, [&](std::size_t columns, std::size_t rows) {
        // Outside the image not black, as a canvas reads it there.
        for (std::size_t y = 0; y < kPatternSide; ++y)
          std::fill(&black[y * kPatternSide + (y < rows ? columns : 0)],
                    &black[y * kPatternSide] + kPatternSide, TBlackFlag{0});
        return TBlockRows<TBlackFlag>{black.data(), kPatternSide, columns, rows};
      });
  if (status == BmpStatus::Ok) bits = BitsOfFlags(black);
  return status;
}

}  // namespace nelt
