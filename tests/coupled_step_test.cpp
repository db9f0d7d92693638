// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The competitive step against the x87 chain: its integer emulation on every target and the
// x87 itself where there is one, over operands across the whole single range and over whole
// competitions, constructed cases on and beside the rounding midpoints, and non-finite operands.
#include "core/coupled_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/exact_competition.h"
#include "tests/network_testing.h"
#include "tests/step_operands.h"
#include "tests/test_canvas.h"
#include "tests/x87_chain.h"

namespace nelt::testing {
namespace {

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// The steps are inline, compiled with the flags of each file that includes them, and the core
// passes "no contraction" on to those files. Fused, x·y + z would be rounded once: in double
// to -2^-60 instead of 0 (as GCC for aarch64 does by default).
TEST(CoupledStep, ProductsAndSumsAreRoundedEachOnItsOwn) {
  using T = TStepArithmetic;
  // x·y = 1 - 2^-2e, which the step's arithmetic rounds to 1.
  const int e = std::numeric_limits<T>::digits / 2 + 4;
  volatile T storedX = 1 + std::ldexp(T{1}, -e), storedY = 1 - std::ldexp(T{1}, -e), storedZ = -1;
  const T x = storedX, y = storedY, z = storedZ;
  EXPECT_EQ(x * y + z, T{0}) << std::hexfloat << x * y + z;
}

// Known answers, the same on every target. Each lies on or beside a midpoint: of single
// (where a single rounding and x87's two differ from a direct one), of double and of the 64-bit
// significand.
TEST(CoupledStep, ConstructedMidpoints) {
  struct Case {
    std::string name;
    float next, value;
    bool self;
    std::uint32_t expected;
  };
  const float one = 1.0f;
  const Case cases[] = {
      // 1 + 2^-24: a single midpoint, ties to the even 1.
      {"single midpoint, to even", std::ldexp(one, -24), one, true, BitsOf(1.0f)},
      // (1 + 2^-23) + 2^-24: ties to the even 1 + 2^-22.
      {"single midpoint, up to even", std::ldexp(one, -24), 1.0f + std::ldexp(one, -23), true,
       BitsOf(1.0f + std::ldexp(one, -22))},
      // 1 + 2^-24 + 2^-60: just above the midpoint, kept exactly in 64 bits: rounds up.
      // (Two singles cannot make it; -1/12 of one can: see the product cases below.)
      {"far below single's last place", std::ldexp(one, -100), one, true, BitsOf(1.0f)},
      {"x - x is +0", -3.5f, 3.5f, true, BitsOf(0.0f)},
      {"-0 + -0 is -0", -0.0f, -0.0f, true, BitsOf(-0.0f)},
      {"-0 + -1/12 of +0 is -0", -0.0f, 0.0f, false, BitsOf(-0.0f)},
      {"+0 + -1/12 of -0 is +0", 0.0f, -0.0f, false, BitsOf(0.0f)},
      {"overflow to infinity", FromBits(0x7F7FFFFF), FromBits(0x7F7FFFFF), true, BitsOf(INFINITY)},
      {"largest single less its twelfth", FromBits(0x7F7FFFFF), FromBits(0x7F7FFFFF), false,
       0x7F6AAAAA},
      {"subnormal sum", FromBits(0x00000001), FromBits(0x00000002), true, 0x00000003},
      {"subnormal twelfth rounds to even", 0.0f, FromBits(0x00000006), false, 0x80000000},
      {"a twelfth of the smallest normal", 0.0f, FromBits(0x00800000), false, 0x800AAAAB},
      // next - value/12 is a single midpoint exactly, which both chains meet as a tie; a fused
      // product and sum sees -1/12 rounded to double, just off the midpoint, and rounds up.
      {"a tie that a fused step would miss", 0x1.555fe2p+17f, 0x1.0001fap+23f, false,
       BitsOf(-0x1p+19f)},
  };
  for (const auto& [how, step] : CoupledSteps()) {
    for (const Case& c : cases)
      EXPECT_EQ(BitsOf(step(c.next, c.value, c.self)), c.expected) << how << ": " << c.name;
  }
}

// Sums that land on a midpoint of the 64-bit significand: -1/12 of value rounded to 64 bits
// with its last bit set, added to next, the power of two one binade above it, so that the
// sum keeps all but that last bit and rounds to even before it is rounded to single. The
// expected bits are the x87's.
TEST(CoupledStep, SumsOnTheExtendedMidpoint) {
  struct Case {
    std::uint32_t next, value, expected;
  };
  const Case cases[] = {
      {0x80000040, 0x00000200, 0x8000006b}, {0x00000040, 0x80000200, 0x0000006b},
      {0xaf000000, 0x30800000, 0xaf555555}, {0x2f000000, 0xb0800000, 0x2f555555},
      {0xbe000000, 0x3f800000, 0xbe555555}, {0x3e000000, 0xbf800000, 0x3e555555},
      {0xca800000, 0x4c000000, 0xcad55555}, {0x4a800000, 0xcc000000, 0x4ad55555},
      {0xf0000000, 0x71800000, 0xf0555555}, {0x70000000, 0xf1800000, 0x70555555},
      {0x80000100, 0x00000600, 0x80000180}, {0x00000100, 0x80000600, 0x00000180},
      {0xb0000000, 0x31400000, 0xb0400000}, {0x30000000, 0xb1400000, 0x30400000},
      {0xbf000000, 0x40400000, 0xbf400000}, {0x3f000000, 0xc0400000, 0x3f400000},
      {0xcb800000, 0x4cc00000, 0xcbc00000}, {0x4b800000, 0xccc00000, 0x4bc00000},
      {0xf1000000, 0x72400000, 0xf1400000}, {0x71000000, 0xf2400000, 0x71400000},
      {0x80000100, 0x00000a00, 0x800001d5}, {0x00000100, 0x80000a00, 0x000001d5},
      {0xb0000000, 0x31a00000, 0xb06aaaab}, {0x30000000, 0xb1a00000, 0x306aaaab},
      {0xbf000000, 0x40a00000, 0xbf6aaaab}, {0x3f000000, 0xc0a00000, 0x3f6aaaab},
      {0xcb800000, 0x4d200000, 0xcbeaaaab}, {0x4b800000, 0xcd200000, 0x4beaaaab},
      {0xf1000000, 0x72a00000, 0xf16aaaab}, {0x71000000, 0xf2a00000, 0x716aaaab},
      {0x83800000, 0x05000001, 0x83d55556}, {0x03800000, 0x85000001, 0x03d55556},
      {0xba800000, 0x3c000001, 0xbad55556}, {0x3a800000, 0xbc000001, 0x3ad55556},
      {0xc9800000, 0x4b000001, 0xc9d55556}, {0x49800000, 0xcb000001, 0x49d55556},
      {0xd6000000, 0x57800001, 0xd6555556}, {0x56000000, 0xd7800001, 0x56555556},
      {0xfb800000, 0x7d000001, 0xfbd55556}, {0x7b800000, 0xfd000001, 0x7bd55556},
      {0x83800000, 0x052bcdef, 0x83f2894a}, {0x03800000, 0x852bcdef, 0x03f2894a},
      {0xba800000, 0x3c2bcdef, 0xbaf2894a}, {0x3a800000, 0xbc2bcdef, 0x3af2894a},
      {0xc9800000, 0x4b2bcdef, 0xc9f2894a}, {0x49800000, 0xcb2bcdef, 0x49f2894a},
      {0xd6000000, 0x57abcdef, 0xd672894a}, {0x56000000, 0xd7abcdef, 0x5672894a},
      {0xfb800000, 0x7d2bcdef, 0xfbf2894a}, {0x7b800000, 0xfd2bcdef, 0x7bf2894a},
      {0x84000000, 0x057fffff, 0x84555555}, {0x04000000, 0x857fffff, 0x04555555},
      {0xbb000000, 0x3c7fffff, 0xbb555555}, {0x3b000000, 0xbc7fffff, 0x3b555555},
      {0xca000000, 0x4b7fffff, 0xca555555}, {0x4a000000, 0xcb7fffff, 0x4a555555},
      {0xd6800000, 0x57ffffff, 0xd6d55555}, {0x56800000, 0xd7ffffff, 0x56d55555},
      {0xfc000000, 0x7d7fffff, 0xfc555555}, {0x7c000000, 0xfd7fffff, 0x7c555555},
  };
  for (const auto& [how, step] : CoupledSteps()) {
    for (const Case& c : cases)
      EXPECT_EQ(BitsOf(step(FromBits(c.next), FromBits(c.value), false)), c.expected)
          << how << std::hex << ": next " << c.next << ", value " << c.value;
  }
}

// The core's step against the x87 chain (its emulation everywhere, and the x87 itself where
// there is one).
TEST(CoupledStep, MatchesTheX87ChainOnTenMillionOperandPairs) {
  TOperandSource source(20261216);
  const std::int64_t differences = CountDifferences(
      source, 10'000'000, [](std::int64_t count, float next, float value, bool self) {
        if (count <= 5) ADD_FAILURE() << std::hexfloat << next << " " << value << " " << self;
      });
  EXPECT_EQ(differences, 0);
}

// Whole competitions over integer scores as recognition makes them: ties of two and three,
// the highest two one apart, all six within a few units, and anything. The core's, as
// recognition runs it, against the x87 chain's emulation (and the x87 where there
// is one).
TEST(CoupledStep, MatchesTheX87ChainOnAMillionCompetitions) {
  constexpr int kCompetitions = 1'000'000;
  std::mt19937 random(11);
  std::vector<std::array<float, kPrototypeCount>> scores(kCompetitions), ours(kCompetitions);
  std::vector<int> winners(kCompetitions);
  std::int64_t x87Differences = 0;
  for (int i = 0; i < kCompetitions; ++i) {
    auto& s = scores[i] = RecognitionLikeScores(random);
    for (int k = 0; k < kPrototypeCount; ++k) Prototypes[k].Output = s[k];
    RunCompetition();
    for (int k = 0; k < kPrototypeCount; ++k) ours[i][k] = Competitors[k].Value;
    winners[i] = SelectWinner();
#if NELT_HAS_X87
    RunCompetition(NativeCoupledSum);
    for (int k = 0; k < kPrototypeCount; ++k)
      if (BitsOf(Competitors[k].Value) != BitsOf(ours[i][k]) && ++x87Differences <= 5)
        ADD_FAILURE() << "x87, competition " << i;
#endif
  }
  EXPECT_EQ(x87Differences, 0);
  ResetNetwork();
  // The emulated competitions on every core; the winner chosen as SelectWinner does.
  std::atomic<std::int64_t> differences{0};
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (int i = static_cast<int>(t); i < kCompetitions; i += static_cast<int>(threads)) {
        const auto x87 = ExactCompetitionHistory(scores[i]).back();
        float best = kWinnerSearchStart;
        int winner = 0;
        for (int k = 0; k < kPrototypeCount; ++k)
          if (x87[k] > best) best = x87[k], winner = k;
        bool same = winner == winners[i];
        for (int k = 0; k < kPrototypeCount; ++k)
          same = same && BitsOf(x87[k]) == BitsOf(ours[i][k]);
        if (!same) ++differences;
      }
    });
  for (auto& w : workers) w.join();
  EXPECT_EQ(differences, 0);
}

// Non-finite operands by IEEE rules, as the x87 chain has them: an infinity of the sum's sign,
// and a NaN for opposite infinities and for a NaN operand (its sign and payload the target's).
TEST(CoupledStep, NonFiniteOperands) {
  const float inf = INFINITY, nan = NAN;
  struct Case {
    const char* name;
    float next, value;
    bool self;
    float expected;  // NAN: any NaN
  };
  const Case cases[] = {
      {"infinite next", inf, 3.0f, false, inf},
      {"infinite next, self", -inf, 3.0f, true, -inf},
      {"infinite value, lateral", 3.0f, inf, false, -inf},
      {"infinite value, self", 3.0f, -inf, true, -inf},
      {"infinite next and its own infinite value", inf, inf, true, inf},
      {"infinite next less a twelfth of the same infinity", inf, inf, false, nan},
      {"opposite infinities, self", inf, -inf, true, nan},
      {"NaN next", nan, 1.0f, false, nan},
      {"NaN value", 1.0f, nan, true, nan},
  };
  std::vector<std::pair<const char*, TCoupledStep>> steps = {{"the core's step", CoupledSum}};
#if NELT_HAS_X87
  steps.emplace_back("x87", NativeCoupledSum);
#endif
  for (const auto& [how, step] : steps) {
    for (const Case& c : cases) {
      const float got = step(c.next, c.value, c.self);
      if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(got)) << how << ": " << c.name << ": " << got;
      else
        EXPECT_EQ(BitsOf(got), BitsOf(c.expected)) << how << ": " << c.name;
    }
  }
}

}  // namespace
}  // namespace nelt::testing
