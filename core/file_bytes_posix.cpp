// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image files on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "core/bitmap.h"
#include "core/file_bytes.h"
#include "core/file_bytes_read.h"

namespace nelt {
namespace {

[[noreturn]] void ThrowOpenError(const std::string& path, int error) {
  throw EFOpenError("Cannot open file \"" + FullPath(path) + "\". " + std::strerror(error));
}

class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : fd_(fd) {}
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  ~TFileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// One read into [into, into + room): how many bytes came, 0 at the end of the file. A directory
// opens, and says what it is at its first read. The file is open without blocking: a pipe or device
// that has nothing yet is waited for, but not longer than the stall time.
std::size_t ReadOnce(const std::string& path, int fd, std::uint8_t* into, std::size_t room) {
  for (;;) {
    const ssize_t got = ::read(fd, into, room);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EISDIR) ThrowOpenError(path, EISDIR);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{fd, POLLIN, 0};
      const int polled = ::poll(&ready, 1, kStallMilliseconds);
      if (polled == 0 || (polled < 0 && errno != EINTR)) throw EReadError(kStreamReadErrorText);
    } else if (errno != EINTR) {
      throw EReadError(kStreamReadErrorText);
    }
  }
}

// Opened and read without blocking: a FIFO with no writer reads as empty at once, a pipe
// delivers everything its writer sends however slowly, and one that falls silent fails. A
// directory is refused the way opening one on other systems is. A file whose first read brings
// the whole image costs no more than opening, that read and closing. `name` is looked up from
// the folder `at`; errors tell the `path` as given.
TFileBytes ReadImageFileAt(int at, const char* name, const std::string& path) {
  const TFileDescriptor file(::openat(at, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) ThrowOpenError(path, errno);
  const auto readSome = [&](std::uint8_t* into, std::size_t room) {
    return ReadOnce(path, file.get(), into, room);
  };
  const auto askKind = [&] {
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) ThrowOpenError(path, errno);
    return TFileKind{S_ISREG(info.st_mode), static_cast<std::uint64_t>(info.st_size)};
  };
  return ReadImageBytes(readSome, askKind);
}

}  // namespace

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full =
      path.empty() ? std::filesystem::current_path(error) : std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

TFileBytes ReadImageFileBytes(const std::string& path) {
  return ReadImageFileAt(AT_FDCWD, path.c_str(), path);
}

struct TImageFileReader::TFolder {
  static constexpr int kNotOpened = -1;
  static constexpr int kCannotOpen = -2;  // not tried again for the files after

  std::string path;  // up to its last '/', that included
  int descriptor = kNotOpened;

  void Close() {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = kNotOpened;
  }
};

TImageFileReader::TImageFileReader() : folder_(std::make_unique<TFolder>()) {}

TImageFileReader::~TImageFileReader() { folder_->Close(); }

// A folder is opened only for the second file in a row from it, so that names that alternate
// between folders cost no more than opening each by its path.
TFileBytes TImageFileReader::Read(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return ReadImageFileBytes(path);
  const std::string_view folder(path.data(), slash + 1);
  if (folder != folder_->path) {
    folder_->Close();
    folder_->path.assign(folder);
    return ReadImageFileBytes(path);
  }
  if (folder_->descriptor == TFolder::kNotOpened) {
    const int opened = ::open(folder_->path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folder_->descriptor = opened >= 0 ? opened : TFolder::kCannotOpen;
  }
  if (folder_->descriptor < 0) return ReadImageFileBytes(path);
  return ReadImageFileAt(folder_->descriptor, path.c_str() + slash + 1, path);
}

}  // namespace nelt
