// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/test_files.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#if defined(_WIN32)
#include <winerror.h>
#endif

namespace nelt::testing {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  // Stream buffer iterators hand over every byte, whitespace included; an empty file gives an
  // empty vector.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // One check covers both steps: a failed open sets the stream's fail state, and write then does
  // nothing.
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// A name nobody else has taken: creating the directory fails if it exists.
TTempDir::TTempDir() {
  // Seeded once per process, so that test programs running side by side draw different names.
  static std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path = base / ("neltneuro-test-" + std::to_string(random()));
    // False means the directory already exists, so another name is tried; other errors throw.
    // path_ is set only once the directory is this object's own to delete.
    if (std::filesystem::create_directory(path)) {
      path_ = path;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory in " + base.string());
}

TTempDir::~TTempDir() {
  // With an error code a failed removal is dropped; an exception leaving a destructor would end
  // the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

TCurrentDir::TCurrentDir(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  // The current directory belongs to the whole process, so nested objects must end in reverse
  // order for each to restore the right one.
  std::filesystem::current_path(dir);
}

TCurrentDir::~TCurrentDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

// Made absolute before any test changes the current directory: on Windows a path from the
// root alone is relative to the current drive.
namespace {
const std::filesystem::path kBmpSuiteDir = std::filesystem::absolute(NELT_BMPSUITE_DIR);
const std::filesystem::path kPatternsDir = std::filesystem::absolute(NELT_PATTERNS_DIR);
}  // namespace

std::filesystem::path BmpSuiteDir() { return kBmpSuiteDir; }
bool BmpSuiteRequired() { return NELT_BMPSUITE_REQUIRED; }
// The manifest decides, so a directory without it counts as absent.
bool BmpSuitePresent() { return std::filesystem::exists(kBmpSuiteDir / "MANIFEST.tsv"); }
std::filesystem::path PatternsDir() { return kPatternsDir; }

std::filesystem::path Utf8Path(const std::string& name) {
  // The char8_t string marks the bytes as UTF-8; on Windows a plain string would be read in the
  // system's code page.
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string Utf8String(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string FullPathIn(const std::filesystem::path& dir, const std::string& relative) {
  // On Windows this turns slashes into backslashes; on POSIX it changes nothing.
  return Utf8String((dir / Utf8Path(relative)).make_preferred());
}

#if defined(_WIN32)
// The system's message as the program shows it: libstdc++ leaves out the full stop that ends
// each of them.
std::string SystemReason(int error) { return std::system_category().message(error) + "."; }
std::string NoSuchFileReason() { return SystemReason(ERROR_FILE_NOT_FOUND); }
std::string NoSuchPathReason() { return SystemReason(ERROR_PATH_NOT_FOUND); }
std::string DirectoryReason() { return SystemReason(ERROR_ACCESS_DENIED); }
#else
// POSIX reports ENOENT both for a missing file and for a missing directory on the way to it, hence
// one text for two functions.
std::string NoSuchFileReason() { return "No such file or directory"; }
std::string NoSuchPathReason() { return "No such file or directory"; }
std::string DirectoryReason() { return "Is a directory"; }
#endif

std::string OpenErrorText(const std::string& fullPath, const std::string& reason) {
  return "Cannot open file \"" + fullPath + "\". " + reason;
}

}  // namespace nelt::testing
