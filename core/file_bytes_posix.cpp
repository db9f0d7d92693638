// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image files on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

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
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The descriptors of files already read, closed together: one system call for each run of
// consecutive numbers, which a batch's files get as each is given the lowest one free. Only
// numbers all held here are closed as a run; where the system cannot, each is closed alone.
class TDescriptorsToClose {
 public:
  TDescriptorsToClose() = default;
  TDescriptorsToClose(const TDescriptorsToClose&) = delete;
  TDescriptorsToClose& operator=(const TDescriptorsToClose&) = delete;
  ~TDescriptorsToClose() { CloseAll(); }

  bool empty() const { return count_ == 0; }

  void Add(int fd) {
    descriptors_[count_++] = fd;
    if (count_ == descriptors_.size()) CloseAll();
  }

  void CloseAll() {
    for (std::size_t first = 0, end; first < count_; first = end) {
      end = first + 1;
      while (end < count_ && descriptors_[end] == descriptors_[end - 1] + 1) ++end;
      const auto low = static_cast<unsigned>(descriptors_[first]);
      const auto high = static_cast<unsigned>(descriptors_[end - 1]);
      if (end - first > 1 && ::close_range(low, high, 0) == 0) continue;
      for (std::size_t i = first; i < end; ++i) ::close(descriptors_[i]);
    }
    count_ = 0;
  }

 private:
  std::array<int, kFilesClosedTogether> descriptors_{};
  std::size_t count_ = 0;
};

// Opens `name` from the folder `at` without blocking. Where the process has run out of
// descriptors, those waiting to be closed are closed first and the file tried again.
int OpenToRead(int at, const char* name, TDescriptorsToClose* later) {
  const auto open = [&] { return ::openat(at, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK); };
  const int fd = open();
  if (fd >= 0 || (errno != EMFILE && errno != ENFILE) || later == nullptr || later->empty())
    return fd;
  later->CloseAll();
  return open();
}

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
// the folder `at`; errors tell the `path` as given. A file read whole is closed `later` where
// there is one, else at once, as is one that fails.
TFileBytes ReadImageFileAt(int at, const char* name, const std::string& path,
                           TDescriptorsToClose* later) {
  TFileDescriptor file(OpenToRead(at, name, later));
  if (file.get() < 0) ThrowOpenError(path, errno);
  const auto readSome = [&](std::uint8_t* into, std::size_t room) {
    return ReadOnce(path, file.get(), into, room);
  };
  const auto askKind = [&] {
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) ThrowOpenError(path, errno);
    return TFileKind{S_ISREG(info.st_mode), static_cast<std::uint64_t>(info.st_size)};
  };
  TFileBytes bytes = ReadImageBytes(readSome, askKind);
  if (later != nullptr) later->Add(file.release());
  return bytes;
}

}  // namespace

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full =
      path.empty() ? std::filesystem::current_path(error) : std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

TFileBytes ReadImageFileBytes(const std::string& path) {
  return ReadImageFileAt(AT_FDCWD, path.c_str(), path, nullptr);
}

struct TImageFileReader::TKept {
  static constexpr int kNotOpened = -1;
  static constexpr int kCannotOpen = -2;  // not tried again for the files after

  std::string folder;  // up to its last '/', that included
  int folderDescriptor = kNotOpened;
  TDescriptorsToClose files;  // read, waiting to be closed

  // The files waiting are closed first: the folder then takes the lowest number free, and the
  // files after it follow one another, to be closed by one call.
  void OpenFolder() {
    files.CloseAll();
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folderDescriptor = opened >= 0 ? opened : kCannotOpen;
  }
  void CloseFolder() {
    if (folderDescriptor >= 0) ::close(folderDescriptor);
    folderDescriptor = kNotOpened;
  }
  ~TKept() { CloseFolder(); }
};

TImageFileReader::TImageFileReader() : kept_(std::make_unique<TKept>()) {}

TImageFileReader::~TImageFileReader() = default;

// A folder is opened only for the second file in a row from it, so that names that alternate
// between folders cost no more than opening each by its path.
TFileBytes TImageFileReader::Read(const std::string& path) {
  TKept& kept = *kept_;
  int at = AT_FDCWD;
  const char* name = path.c_str();
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash + 1 < path.size()) {
    const std::string_view folder(path.data(), slash + 1);
    if (folder != kept.folder) {
      kept.CloseFolder();
      kept.folder.assign(folder);
    } else {
      if (kept.folderDescriptor == TKept::kNotOpened) kept.OpenFolder();
      if (kept.folderDescriptor >= 0) {
        at = kept.folderDescriptor;
        name += slash + 1;
      }
    }
  }
  return ReadImageFileAt(at, name, path, &kept.files);
}

}  // namespace nelt
