// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/coupled_step.h"
#include "tests/network_testing.h"
#include "tests/x87_chain.h"

namespace nelt::testing {

// Every way this build has of doing the competitive step: the core's, the integer emulation
// of the x87 chain everywhere, and the x87 chain itself where it exists.
inline const std::vector<std::pair<const char*, TCoupledStep>>& CoupledSteps() {
  static const std::vector<std::pair<const char*, TCoupledStep>> steps = {
    {"the core's step", CoupledSum},
    {"x87 emulation", ExactCoupledSum},
#if NELT_HAS_X87
    {"x87", NativeCoupledSum},
#endif
  };
  return steps;
}

// Pairs (next, value) of finite singles over the whole range, in turn: anything; both tiny
// (subnormals and the smallest normals); both near the largest; value nearly -12 times next
// or next nearly -value, so that the sum cancels almost all its bits; integer scores and
// outputs as recognition has them; and signed zeros against anything.
class TOperandSource {
 public:
  explicit TOperandSource(std::uint64_t seed) : random_(seed) {}

  std::pair<float, float> Next() {
    for (;;) {
      const std::uint64_t w = random_();
      float next = 0, value = 0;
      switch (turn_++ % 7) {
        case 0:
          next = std::bit_cast<float>(static_cast<std::uint32_t>(w));
          value = std::bit_cast<float>(static_cast<std::uint32_t>(w >> 32));
          break;
        case 1:
          value = Single(w % 12, w >> 8, w >> 63);
          next = Single((w >> 32) % 12, w >> 36, (w >> 62) & 1);
          break;
        case 2:
          value = Single(240 + w % 14, w >> 8, w >> 63);
          next = Single(240 + (w >> 32) % 14, w >> 36, (w >> 62) & 1);
          break;
        case 3:
          value = Single(w % 254 + 1, w >> 8, w >> 63);
          next = Nudged(static_cast<float>(value / 12.0), w >> 40);
          break;
        case 4:
          value = Single(w % 254 + 1, w >> 8, w >> 63);
          next = Nudged(-value, w >> 40);
          break;
        case 5:
          value = static_cast<float>(static_cast<int>(w % 10001) - 5000);
          next = static_cast<float>(static_cast<int>((w >> 20) % 400001) - 200000);
          break;
        default:
          value = Single(w % 255, w >> 8, w >> 63);
          next = (w & 2) ? -0.0f : 0.0f;
          if (w & 4) std::swap(next, value);
          break;
      }
      if (std::isfinite(next) && std::isfinite(value)) return {next, value};
    }
  }

 private:
  static float Single(std::uint64_t biased, std::uint64_t fraction, std::uint64_t negative) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(
        ((negative & 1) << 31) | ((biased & 0xFF) << 23) | (fraction & 0x7FFFFF)));
  }
  // x moved by up to 3 units in its last place either way.
  static float Nudged(float x, std::uint64_t w) {
    const auto units = static_cast<std::int32_t>(w % 7) - 3;
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) +
                                static_cast<std::uint32_t>(units));
  }

  std::mt19937_64 random_;
  std::uint64_t turn_ = 0;
};

// Runs the core's step against the x87 chain's emulation, and against the x87 itself where
// it exists, on `pairs` operand pairs from the source, each with both couplings; calls `report`
// with each difference and returns how many there were.
template <class Report>
std::int64_t CountDifferences(TOperandSource& source, std::int64_t pairs, Report report) {
  std::int64_t differences = 0;
  for (std::int64_t i = 0; i < pairs; ++i) {
    const auto [next, value] = source.Next();
    for (bool self : {false, true}) {
      const auto ours = std::bit_cast<std::uint32_t>(CoupledSum(next, value, self));
      bool differs = ours != std::bit_cast<std::uint32_t>(ExactCoupledSum(next, value, self));
#if NELT_HAS_X87
      differs =
          differs || ours != std::bit_cast<std::uint32_t>(NativeCoupledSum(next, value, self));
#endif
      if (differs) report(++differences, next, value, self);
    }
  }
  return differences;
}

}  // namespace nelt::testing
