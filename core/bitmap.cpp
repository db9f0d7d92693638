#include "core/bitmap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace nelt {
namespace {

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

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

// The whole file, at most kMaxImageFileBytes of it. Opened without blocking, so that a FIFO
// with no writer cannot hang the program (it reads as empty), then read blocking, so that a
// pipe delivers everything its writer sends. A directory is refused the way opening one on
// other systems is.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  const TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) ThrowOpenError(path, errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) ThrowOpenError(path, errno);
  if (S_ISDIR(info.st_mode)) ThrowOpenError(path, EISDIR);
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    ThrowOpenError(path, errno);

  std::vector<std::uint8_t> bytes;
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) <= kMaxImageFileBytes)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EReadError(kStreamReadErrorText);
    }
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxImageFileBytes)
      throw EInvalidGraphic(kInvalidBitmapText);
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  TImage decoded;
  switch (DecodeBmp(bytes, decoded)) {
    case BmpStatus::Ok: image_ = std::move(decoded); return;
    case BmpStatus::NotValid: throw EInvalidGraphic(kInvalidBitmapText);
    case BmpStatus::Truncated: throw EReadError(kStreamReadErrorText);
  }
}

}  // namespace nelt
