// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmarks' batch of files into a folder, for the batch comparison.
//
//   make_batch FOLDER
#include <cstdio>
#include <exception>

#include "bench/batch_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_batch FOLDER\n", stderr);
    return 2;
  }
  try {
    nelt::bench::WriteBatchFiles(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_batch: %s\n", error.what());
    return 1;
  }
  return 0;
}
