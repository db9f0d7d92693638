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
#include <utility>

#include "core/file_source.h"
#include "core/image_file_errors.h"
#include "core/image_file_reader.h"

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

// Closes the descriptors low to high by one system call, where the system has one for it
// (Linux 5.9 and glibc 2.34, FreeBSD 12.2); false where it has not, or refuses.
bool CloseRange(unsigned low, unsigned high) {
#if NELT_HAVE_CLOSE_RANGE
  return ::close_range(low, high, 0) == 0;
#else
  (void)low;
  (void)high;
  return false;
#endif
}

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
      if (end - first > 1 && CloseRange(low, high)) continue;
      for (std::size_t i = first; i < end; ++i) ::close(descriptors_[i]);
    }
    count_ = 0;
  }

 private:
  std::array<int, kFilesClosedTogether> descriptors_{};
  std::size_t count_ = 0;
};

// Opens the file without blocking. Where the process has run out of descriptors, those
// waiting to be closed are closed first and the file tried again.
int OpenToRead(const std::string& path, TDescriptorsToClose* later) {
  const auto open = [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); };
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

// A FIFO that no program has opened for writing yet reads as ended. Its writer is waited for as
// a silent one is: one that never comes is a read error, not an empty image. The first read
// after it came, 0 where it left without sending anything.
std::size_t ReadOnceAWriterCame(const std::string& path, int fd, std::uint8_t* into,
                                std::size_t room) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return 0;
  for (;;) {
    // Until a writer has come, nothing is ready to be read and the FIFO has not hung up.
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, kStallMilliseconds);
    if (polled > 0) return ReadOnce(path, fd, into, room);
    if (polled == 0 || errno != EINTR) throw EReadError(kStreamReadErrorText);
  }
}

// An open file read without blocking: a FIFO's writer is waited for, a pipe delivers everything
// its writer sends however slowly, and one that falls silent fails.
class TPosixFile final : public TOpenFile {
 public:
  TPosixFile(const std::string& path, int fd) : path_(path), fd_(fd) {}

  std::size_t ReadSome(std::uint8_t* into, std::size_t room) override {
    std::size_t got = ReadOnce(path_, fd_, into, room);
    if (got == 0 && first_) got = ReadOnceAWriterCame(path_, fd_, into, room);
    first_ = false;
    return got;
  }
  TFileKind Kind() override {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) ThrowOpenError(path_, errno);
    return TFileKind{S_ISREG(info.st_mode), static_cast<std::uint64_t>(info.st_size)};
  }
  void SeekTo(std::uint64_t offset) override {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
      throw EReadError(kStreamReadErrorText);
  }

 private:
  const std::string& path_;
  int fd_;
  bool first_ = true;
};

// A directory is refused the way opening one on other systems is. A file whose first read
// brings the whole image costs no more than opening, that read and closing. A file read is
// closed `later` where there is one, else at once, as is one that fails.
void ReadImageFile(const std::string& path, TDescriptorsToClose* later, TReadBuffer& buffer,
                   const TReadImageFile& read) {
  TFileDescriptor file(OpenToRead(path, later));
  if (file.get() < 0) ThrowOpenError(path, errno);
  TPosixFile open(path, file.get());
  TFileSource source(open, buffer);
  read(source);
  if (later != nullptr) later->Add(file.release());
}

}  // namespace

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full =
      path.empty() ? std::filesystem::current_path(error) : std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

void ReadImageFile(const std::string& path, const TReadImageFile& read) {
  TReadBuffer buffer;
  ReadImageFile(path, nullptr, buffer, read);
}

struct TImageFileReader::TKept {
  TDescriptorsToClose files;  // read, waiting to be closed
  TReadBuffer buffer;         // one file's window, kept for the next
};

TImageFileReader::TImageFileReader() : kept_(std::make_unique<TKept>()) {}

TImageFileReader::~TImageFileReader() = default;

// Each file is opened by its path as given, so that it is the file the path names at that
// moment, whatever was renamed or replaced in between.
void TImageFileReader::Read(const std::string& path, const TReadImageFile& read) {
  ReadImageFile(path, &kept_->files, kept_->buffer, read);
}

}  // namespace nelt
