// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A pipe that a thread of its own writes into, read by the program through its name. POSIX only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nelt::testing {

// What the writer sends: `head`, then `fill` bytes up to `total` in all.
struct TPipeFeed {
  std::vector<std::uint8_t> head;
  std::uint64_t total = 0;
  std::uint8_t fill = 0;
  std::size_t perWrite = std::size_t{1} << 20;  // the most one write sends
  // Each write waits until the one before has been read: each read gets one write at most.
  bool oneReadAtATime = false;
  // Whether the writer, done, keeps its end open (the pipe never ends) or closes it.
  bool holdOpen = false;
};

// The test keeps the read end open too, so that the writer never writes into a pipe nobody
// reads; the writer's end does not block, so that the writer stops when the pipe goes, whatever
// the reader left unread.
class TFedPipe {
 public:
  explicit TFedPipe(TPipeFeed feed) : feed_(std::move(feed)) {
    if (::pipe(ends_) != 0) return;
    ::fcntl(ends_[1], F_SETFL, O_NONBLOCK);
    writer_ = std::thread([this] { Write(); });
  }
  ~TFedPipe() {
    stop_ = true;
    if (writer_.joinable()) writer_.join();
    for (int end : ends_)
      if (end >= 0) ::close(end);
  }
  TFedPipe(const TFedPipe&) = delete;
  TFedPipe& operator=(const TFedPipe&) = delete;

  // The read end by name, as the program opens files.
  std::string Path() const { return "/dev/fd/" + std::to_string(ends_[0]); }
  // How many bytes the writer has sent so far.
  std::uint64_t Sent() const { return sent_; }

 private:
  void Write() {
    const std::vector<std::uint8_t> fill(feed_.perWrite, feed_.fill);
    while (!stop_ && sent_ < feed_.total) {
      if (feed_.oneReadAtATime && !Drained()) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        continue;
      }
      pollfd room{ends_[1], POLLOUT, 0};
      if (::poll(&room, 1, 20) <= 0) continue;
      // From the head while it lasts, then from the fill.
      const bool inHead = sent_ < feed_.head.size();
      const std::uint8_t* from = inHead ? feed_.head.data() + sent_ : fill.data();
      const std::uint64_t left = (inHead ? feed_.head.size() : feed_.total) - sent_;
      const auto count = static_cast<std::size_t>(
          std::min<std::uint64_t>({feed_.perWrite, left, feed_.total - sent_}));
      const ssize_t wrote = ::write(ends_[1], from, count);
      if (wrote > 0) sent_ += static_cast<std::uint64_t>(wrote);
    }
    if (!feed_.holdOpen) {
      ::close(ends_[1]);
      ends_[1] = -1;
    }
  }
  bool Drained() const {
    int unread = 0;
    return ::ioctl(ends_[1], FIONREAD, &unread) == 0 && unread == 0;
  }

  TPipeFeed feed_;
  int ends_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> sent_{0};
  std::thread writer_;
};

}  // namespace nelt::testing
