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

// The text of the error for a file that cannot be opened, as the user is shown it.
std::string OpenErrorText(const std::string& fullPath,
                          const std::string& reason = "No such file or directory");

// The conformance corpus and the shipped working folder, as the build configured them.
std::filesystem::path BmpSuiteDir();
std::filesystem::path PatternsDir();

}  // namespace nelt::testing
