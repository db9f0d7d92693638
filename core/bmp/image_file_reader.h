// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/bmp/byte_source.h"
#include "core/bmp/system_file.h"

namespace nelt {

// Reads image files one after another: each opened by its path, so that it is the file the
// path names at that moment, and read as far as a decoder asks through a window of its bytes.
// Most image files come whole in the first read, and then nothing else is asked of the system.
// Of a regular file only the parts asked for are read, the gaps sought over; of a pipe or device
// its bytes up to the last asked for, the gaps read and dropped. One file is open at a time:
// each is closed when the next is opened, the last when the reader goes.
class TImageFileReader final : public TByteSource {
 public:
  TImageFileReader() = default;
  TImageFileReader(const TImageFileReader&) = delete;
  TImageFileReader& operator=(const TImageFileReader&) = delete;
  ~TImageFileReader() override;

  // Opens the file, done with the one before it. Throws EFOpenError where it cannot be opened
  // (and EInvalidGraphic on Windows, which reads files on a disk only, for any other); reading
  // it throws EReadError where reading fails or a pipe or device falls silent.
  void Open(const std::string& path);

  bool Reaches(std::uint64_t size) override;

 private:
  std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t count) override;
  void Close();
  const TFileKind& Kind();
  void ReadMore();
  void DropBefore(std::uint64_t offset);
  void MoveTo(std::uint64_t offset);
  void HoldWindow(std::uint64_t start, std::size_t size);
  std::size_t Held() const;

  std::string path_;  // the open file's, for the error texts
  TSystemFile file_ = kNoSystemFile;
  std::array<std::uint8_t, kWindowBytes> window_;  // its bytes from HeldStart() to HeldEnd()
  bool ended_ = false;
  std::optional<TFileKind> kind_;  // asked only where the first window is not enough
  TReadDeadline deadline_;         // when a pipe or device is no longer waited for
};

}  // namespace nelt
