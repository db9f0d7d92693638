// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The least any reader of the named files must do: open each, read it whole, close it. The
// batch comparison runs it beside the command-line tool over the same files as the floor of
// what recognizing them can cost. Prints how many bytes it read.
//
//   read_floor FILE...
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Larger than any file of the batch, so that each takes one read and one more that finds the end.
char buffer[256 * 1024];

}  // namespace

int main(int argc, char** argv) {
  long long total = 0;
  for (int i = 1; i < argc; ++i) {
    const int fd = open(argv[i], O_RDONLY);
    if (fd < 0) {
      std::perror(argv[i]);
      return 1;
    }
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) total += got;
    close(fd);
    if (got < 0) {
      std::perror(argv[i]);
      return 1;
    }
  }
  std::printf("%lld bytes\n", total);
  return 0;
}
