// Image files on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>

#include "core/bitmap.h"
#include "core/bmp_decoder.h"
#include "core/file_bytes.h"

namespace nelt {
namespace {

// Most image files fit in this and take a single read.
constexpr std::uint64_t kFirstReadBytes = 256 * 1024;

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

// One read into bytes[have, want): how many bytes came, 0 at the end of the file. The file
// is open without blocking: a pipe or device that has nothing yet is waited for, but not
// longer than the stall time.
std::size_t ReadOnce(int fd, std::vector<std::uint8_t>& bytes, std::size_t have, std::size_t want) {
  for (;;) {
    const ssize_t got = ::read(fd, bytes.data() + have, want - have);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{fd, POLLIN, 0};
      const int polled = ::poll(&ready, 1, kStallMilliseconds);
      if (polled == 0 || (polled < 0 && errno != EINTR)) throw EReadError(kStreamReadErrorText);
    } else if (errno != EINTR) {
      throw EReadError(kStreamReadErrorText);
    }
  }
}

}  // namespace

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full =
      path.empty() ? std::filesystem::current_path(error) : std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

// Opened and read without blocking: a FIFO with no writer reads as empty at once, a pipe
// delivers everything its writer sends however slowly, and one that falls silent fails. A
// directory is refused the way opening one on other systems is.
std::vector<std::uint8_t> ReadImageFileBytes(const std::string& path) {
  const TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) ThrowOpenError(path, errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) ThrowOpenError(path, errno);
  if (S_ISDIR(info.st_mode)) ThrowOpenError(path, EISDIR);
  const bool regular = S_ISREG(info.st_mode);
  if (regular && static_cast<std::uint64_t>(info.st_size) > kMaxImageFileBytes)
    throw EInvalidGraphic(kInvalidBitmapText);

  // Reading stops at the end of the file or, once the headers have been judged, at the end
  // of what they describe. A regular file's size is known, and a small one comes whole in the
  // first read; a pipe or device gets room as its bytes come, and is judged by its first bytes.
  constexpr std::size_t kPipeChunk = 64 * 1024;
  std::uint64_t end = regular ? static_cast<std::uint64_t>(info.st_size) : kMaxImageFileBytes;
  bool judged = false;
  std::vector<std::uint8_t> bytes;
  std::size_t have = 0;
  while (have < end) {
    const std::uint64_t want =
        judged ? end : std::min<std::uint64_t>(end, regular ? kFirstReadBytes : kBmpHeadBytes);
    if (have >= want) break;
    const std::size_t room = static_cast<std::size_t>(
        regular ? want : std::min<std::uint64_t>(want, std::max(2 * have, have + kPipeChunk)));
    if (bytes.size() < room) bytes.resize(room);
    const std::size_t got = ReadOnce(file.get(), bytes, have, room);
    if (got == 0) break;
    have += got;
    if (judged) continue;
    std::uint64_t extent = 0;
    switch (BmpExtent(std::span(bytes.data(), have), extent)) {
      case BmpStatus::NotValid: throw EInvalidGraphic(kInvalidBitmapText);
      case BmpStatus::Ok:
        judged = true;
        end = std::min(end, extent);
        break;
      case BmpStatus::Truncated: break;  // too few bytes yet to tell
    }
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace nelt
