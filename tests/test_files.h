// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nelt::testing {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A fresh empty directory, removed with its contents when this goes out of scope.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs the process in `dir` for the scope: relative image paths resolve there.
class TCurrentDir {
 public:
  explicit TCurrentDir(const std::filesystem::path& dir);
  ~TCurrentDir();
  TCurrentDir(const TCurrentDir&) = delete;
  TCurrentDir& operator=(const TCurrentDir&) = delete;

 private:
  std::filesystem::path previous_;
};

// Paths from and to the UTF-8 names the program uses, whatever the system's own encoding.
std::filesystem::path Utf8Path(const std::string& name);
std::string Utf8String(const std::filesystem::path& path);
// `relative` under `dir` in full, with the system's separators, as the program shows paths.
std::string FullPathIn(const std::filesystem::path& dir, const std::string& relative);

// The system's reasons for failing to open a name that does not exist, one whose folder does
// not exist, and a directory.
std::string NoSuchFileReason();
std::string NoSuchPathReason();
std::string DirectoryReason();

// The text of the error for a file that cannot be opened, as the user is shown it.
std::string OpenErrorText(const std::string& fullPath,
                          const std::string& reason = NoSuchFileReason());

// The conformance corpus and the shipped working folder, as the build configured them.
std::filesystem::path BmpSuiteDir();
// Whether the build named the corpus's folder (then its absence is a failure), or only
// looks for it beside the source tree (then its tests skip).
bool BmpSuiteRequired();
bool BmpSuitePresent();
std::filesystem::path PatternsDir();

}  // namespace nelt::testing
