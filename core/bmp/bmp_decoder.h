// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/bmp/bmp_headers.h"
#include "core/bmp/byte_source.h"
#include "core/canvas.h"
#include "core/image.h"

namespace nelt {

// Decodes the top-left block of a BMP file's image: OS/2 and Windows headers up to V5; 1-, 2-,
// 4- and 8-bit palettes; 16- and 32-bit with default or explicit bit fields; 24-bit; RLE4 and
// RLE8; any size the headers can state. Colours become TColor; alpha is ignored. The image
// gets the block's pixels, at most block.Columns by block.Rows; an empty file gives an empty
// image. The status is the one the whole file earns: every row must be there, every index in
// the palette, every run-length code inside the image. Memory is bounded by the block, not by
// the file or its image: only the block's rows are read where they lie, run-length data is
// streamed. On any status but Ok, and when the file's reading throws, image is left as it was.
BmpStatus DecodeBmp(TByteSource& file, TBlockSize block, TImage& image);

// Which pixels of the pattern block are black: the same decode, keeping of each pixel only
// whether its colour is black, as the image DecodeBmp gives would read through its canvas, with
// DecodeBmp's status for every file. On any status but Ok, bits is left as it was.
BmpStatus DecodeBmpBlackBits(TByteSource& file, TPatternBits& bits);

}  // namespace nelt
