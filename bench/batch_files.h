// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nelt::bench {

// The batch the benchmarks recognize: this many files of 100 x 100, every other one 1-bit and
// the rest 24-bit, each a digit drawn with its own pen, shift and, for 24-bit ones, colours.
inline constexpr int kBatchFiles = 2000;

struct TBatchNames {
  std::vector<std::string> oneBit, twentyFourBit, mixed;  // full paths; mixed in file order
};

// Writes the batch into `folder` as 0.bmp, 1.bmp, ...: the same files on every run.
TBatchNames WriteBatchFiles(const std::filesystem::path& folder);

}  // namespace nelt::bench
