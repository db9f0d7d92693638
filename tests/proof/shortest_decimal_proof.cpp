// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// shortest_decimal_proof [FIRST LAST]: compares, for the singles of magnitude FIRST..LAST (bit
// patterns; all of them from 1 to 2^24, 0x3F800000..0x4B7FFFFF, unless given) and either sign,
// the shortest decimal that ShortestDecimal writes in integer arithmetic with the C++
// library's. Prints every single where they differ; exits 0 only if there is none.
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "core/number_text.h"

int main(int argc, char** argv) {
  constexpr std::uint32_t kOne = 0x3F800000, kLastBelow2To24 = 0x4B7FFFFF;
  constexpr std::uint32_t kSignBit = 0x80000000;
  std::uint32_t first = kOne, last = kLastBelow2To24;
  if (argc == 3) {
    first = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 0));
    last = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 0));
  }
  if ((argc != 1 && argc != 3) || first < kOne || last > kLastBelow2To24 || first > last) {
    std::fprintf(stderr, "usage: %s [FIRST LAST]  (bit patterns within %#x..%#x)\n", argv[0], kOne,
                 kLastBelow2To24);
    return 2;
  }
  std::mutex lock;
  std::atomic<std::uint32_t> cursor{first};
  std::atomic<long long> compared{0}, differences{0};
  constexpr std::uint32_t kChunk = 1 << 16;
  auto work = [&] {
    long long mine = 0;
    for (;;) {
      const std::uint32_t begin = cursor.fetch_add(kChunk);
      if (begin > last) break;
      const std::uint32_t end = std::min(begin + (kChunk - 1), last);
      for (std::uint64_t bits = begin; bits <= end; ++bits)
        for (std::uint32_t sign : {0u, kSignBit}) {
          const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits) | sign);
          char ours[nelt::kShortestDecimalRoom], library[64];
          const char* oursEnd = nelt::WriteShortestDecimal(value, ours);
          const char* libraryEnd = std::to_chars(library, library + sizeof library, value).ptr;
          ++mine;
          if (oursEnd - ours == libraryEnd - library &&
              std::memcmp(ours, library, static_cast<std::size_t>(oursEnd - ours)) == 0)
            continue;
          const std::lock_guard guard(lock);
          ++differences;
          std::printf("%#010x: %.*s, the library %.*s\n", static_cast<unsigned>(bits) | sign,
                      static_cast<int>(oursEnd - ours), ours,
                      static_cast<int>(libraryEnd - library), library);
        }
    }
    compared += mine;
  };
  std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
  for (auto& t : threads) t = std::thread(work);
  for (auto& t : threads) t.join();
  std::printf("singles %#x..%#x, both signs: %lld compared, %lld differences\n", first, last,
              compared.load(), differences.load());
  return differences == 0 ? 0 : 1;
}
