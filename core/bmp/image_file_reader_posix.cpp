// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image files on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "core/bmp/system_file.h"
#include "core/image_file_errors.h"

namespace nelt {
namespace {

// The full path as the system expands it: the current directory for an empty name, "." and
// ".." taken out as Windows takes them out.
std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full =
      path.empty() ? std::filesystem::current_path(error) : std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

[[noreturn]] void ThrowOpenError(const std::string& path, int error) {
  throw EFOpenError("Cannot open file \"" + FullPath(path) + "\". " + std::strerror(error));
}

// A pipe or device that sends nothing for this long has failed.
constexpr std::chrono::milliseconds kStall{3000};

// Waits until the file has something to read, no longer than the stall time nor past the
// deadline: false where the wait ended without it.
bool WaitForInput(int fd, TReadDeadline deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(std::min(left, kStall).count()));
    if (polled > 0) return true;
    if (polled == 0 || errno != EINTR) return false;  // silent for the stall time, or too long
  }
}

int Descriptor(TSystemFile file) { return static_cast<int>(file); }

// One read into [into, into + room): how many bytes came, 0 at the end of the file. A directory
// opens, and says what it is at its first read. The file is open without blocking: a pipe or
// device that has nothing yet is waited for, but not longer than the stall time.
std::size_t ReadOnce(const std::string& path, int fd, std::uint8_t* into, std::size_t room,
                     TReadDeadline deadline) {
  for (;;) {
    const ssize_t got = ::read(fd, into, room);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EISDIR) ThrowOpenError(path, EISDIR);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitForInput(fd, deadline)) throw EReadError(kStreamReadErrorText);
    } else if (errno != EINTR) {
      throw EReadError(kStreamReadErrorText);
    }
  }
}

// A FIFO that no program has opened for writing yet reads as ended. Its writer is waited for as
// a silent one is: one that never comes is a read error, not an empty image. The first read
// after it came, 0 where it left without sending anything.
std::size_t ReadOnceAWriterCame(const std::string& path, int fd, std::uint8_t* into,
                                std::size_t room, TReadDeadline deadline) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return 0;
  // Until a writer has come, nothing is ready to be read and the FIFO has not hung up.
  if (!WaitForInput(fd, deadline)) throw EReadError(kStreamReadErrorText);
  return ReadOnce(path, fd, into, room, deadline);
}

}  // namespace

// Without blocking: a FIFO's writer is waited for when it is read. A directory opens, and is
// refused at its first read the way opening one on other systems is.
TSystemFile OpenSystemFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) ThrowOpenError(path, errno);
  return fd;
}

// A FIFO's writer is waited for, a pipe delivers everything its writer sends however slowly,
// and one that falls silent fails.
std::size_t ReadSystemFile(TSystemFile file, const std::string& path, std::uint8_t* into,
                           std::size_t room, bool first, TReadDeadline deadline) {
  const int fd = Descriptor(file);
  const std::size_t got = ReadOnce(path, fd, into, room, deadline);
  return got == 0 && first ? ReadOnceAWriterCame(path, fd, into, room, deadline) : got;
}

TFileKind SystemFileKind(TSystemFile file, const std::string& path) {
  struct stat info {};
  if (::fstat(Descriptor(file), &info) != 0) ThrowOpenError(path, errno);
  return TFileKind{S_ISREG(info.st_mode), static_cast<std::uint64_t>(info.st_size)};
}

void SeekSystemFile(TSystemFile file, std::uint64_t offset) {
  if (::lseek(Descriptor(file), static_cast<off_t>(offset), SEEK_SET) < 0)
    throw EReadError(kStreamReadErrorText);
}

void CloseSystemFile(TSystemFile file) { ::close(Descriptor(file)); }

}  // namespace nelt
