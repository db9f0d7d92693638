// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The prover against brute force: for chains that do differ from the x87 one, every next at a
// gap, all 2^25 of them, evaluated; the prover must name exactly the nexts that differ, having
// decided the rest by its bounds.
#include "tests/proof/chain_prover.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string_view>

#include "core/coupled_step.h"
#include "tests/x87_chain.h"

namespace nelt::proof {
namespace {

constexpr std::int64_t kNMin = std::int64_t{1} << 23, kNMax = (std::int64_t{1} << 24) - 1;

constexpr std::uint64_t kC1 = 0x15555555555555ull;  // -1/12 in double is -C1·2^-56

// Two planted faults: the double product rounded to single before the sum, and a coupling one
// unit of double's last place too large.
float SingleProductStep(float next, float value, bool self) {
  const double coupling = self ? kSelfCoupling : kLateralCoupling;
  const auto product = static_cast<float>(static_cast<double>(value) * coupling);
  return static_cast<float>(static_cast<double>(next) + static_cast<double>(product));
}
Int SingleProduct(std::uint32_t V) {
  return -static_cast<Int>(RoundToBits(RoundToBits(static_cast<UInt>(kC1) * V, 53), 24) << 11);
}
constexpr double kWrongCoupling = -static_cast<double>(kC1 + 1) * 0x1p-56;
float WrongCouplingStep(float next, float value, bool self) {
  const double product = static_cast<double>(value) * (self ? kSelfCoupling : kWrongCoupling);
  return static_cast<float>(static_cast<double>(next) + product);
}
Int WrongCouplingProduct(std::uint32_t V) {
  return -static_cast<Int>(RoundToBits(static_cast<UInt>(kC1 + 1) * V, 53) << 11);
}

std::set<long long> BruteForceDifferences(const TChain& chain, std::uint32_t V, int d) {
  std::set<long long> found;
  for (std::int64_t N = kNMin; N <= kNMax; ++N) {
    for (const long long n : {static_cast<long long>(N), -static_cast<long long>(N)}) {
      const float next = std::ldexp(static_cast<float>(n), d), value = static_cast<float>(V);
      if (std::bit_cast<std::uint32_t>(chain.step(next, value, false)) !=
          std::bit_cast<std::uint32_t>(testing::ExactCoupledSum(next, value, false)))
        found.insert(n);
    }
  }
  return found;
}

std::set<long long> ProverDifferences(const TChain& chain, std::uint32_t V, int d) {
  std::set<long long> found;
  const TTally tally = CheckGap(chain, V, false, d, [&](const TFinding& f) {
    if (std::string_view(f.what) == "differ")
      found.insert(f.a);
    else
      ADD_FAILURE() << f.what << " " << f.a << " " << f.b;
  });
  EXPECT_EQ(tally.undecided, 0);
  return found;
}

TEST(ChainProver, NamesEveryNextWhereAPlantedFaultDiffers) {
  struct Case {
    const char* fault;
    TChain chain;
    std::uint32_t V;
    int d;  // next = N·2^d against the value V
  } const cases[] = {
      {"single product", {SingleProductStep, SingleProduct}, 0x800005, -2},
      {"single product", {SingleProductStep, SingleProduct}, 0x9ABCD1, -3},
      {"single product", {SingleProductStep, SingleProduct}, 0xFFFFFE, -1},
      {"wrong coupling", {WrongCouplingStep, WrongCouplingProduct}, 0x800001, -27},
      {"wrong coupling", {WrongCouplingStep, WrongCouplingProduct}, 0x800001, -25},
  };
  for (const Case& c : cases) {
    const std::set<long long> brute = BruteForceDifferences(c.chain, c.V, c.d);
    EXPECT_FALSE(brute.empty()) << c.fault << std::hex << " " << c.V << std::dec << " at " << c.d;
    EXPECT_EQ(ProverDifferences(c.chain, c.V, c.d), brute)
        << c.fault << std::hex << " " << c.V << std::dec << " at " << c.d;
  }
}

// Where the bounds are tightest (the largest value, next 2^-30 of it apart): the prover needs
// no candidate, and brute force finds none either.
TEST(ChainProver, TheDoubleChainAtItsTightestGapByBruteForce) {
  const TChain chain = DoubleChain();
  EXPECT_TRUE(ProverDifferences(chain, 0xFFFFFF, -30).empty());
  EXPECT_TRUE(BruteForceDifferences(chain, 0xFFFFFF, -30).empty());
}

// The band ends at d_high = floor(log2 of the larger product) + 4, the least gap where next
// dominates: 23 for the lateral coupling below V = 0xC00000, 24 from there on, 27 for the self
// coupling. One gap lower next does not dominate, so a band cut there would leave that gap
// unproved.
TEST(ChainProver, TheBandEndsWhereNextDominates) {
  const TChain chain = DoubleChain();
  const struct {
    std::uint32_t V;
    bool self;
    int end;
  } cases[] = {
      {0x800000, false, 23}, {0xBFFFFF, false, 23}, {0xC00000, false, 24},
      {0xFFFFFF, false, 24}, {0x800000, true, 27},  {0xFFFFFF, true, 27},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BandEnd(chain, c.V, c.self), c.end) << std::hex << c.V << " " << c.self;
    EXPECT_TRUE(NextDominates(chain, c.V, c.self, c.end)) << std::hex << c.V << " " << c.self;
    EXPECT_FALSE(NextDominates(chain, c.V, c.self, c.end - 1)) << std::hex << c.V;
  }
}

// A product off by a twelfth (the coupling -1/11) parts the chains even at next = 0; at the
// lowest gap, where only the magnitude bound may decide, the prover must stop.
constexpr double kWildCoupling = -1.0 / 11.0;
float WildCouplingStep(float next, float value, bool self) {
  const double product = static_cast<double>(value) * (self ? kSelfCoupling : kWildCoupling);
  return static_cast<float>(static_cast<double>(next) + product);
}
Int WildCouplingProduct(std::uint32_t V) {
  return static_cast<Int>(std::ldexp(static_cast<double>(V) * kWildCoupling, -kUnitExponent));
}

TEST(ChainProver, AFaultAtNextZeroStopsItAtTheLowestGap) {
  const TChain chain{WildCouplingStep, WildCouplingProduct};
  const std::uint32_t V = 0x9ABCD1;
  const float value = static_cast<float>(V);
  ASSERT_NE(std::bit_cast<std::uint32_t>(chain.step(0.0f, value, false)),
            std::bit_cast<std::uint32_t>(testing::ExactCoupledSum(0.0f, value, false)));
  std::set<std::string_view> why;
  const TTally tally =
      CheckGap(chain, V, false, -31, [&](const TFinding& f) { why.insert(f.what); });
  EXPECT_GT(tally.undecided, 0);
  EXPECT_EQ(why, std::set<std::string_view>{"next reaches a boundary at the lowest gap"});
}

// A chain that flushes results below single's normal range to zero, as a processor told to
// does: the products are the double chain's, so only the check of the rounding to single sees
// it.
float FlushingStep(float next, float value, bool self) {
  const float sum = CoupledSum(next, value, self);
  return std::fpclassify(sum) == FP_SUBNORMAL ? std::copysign(0.0f, sum) : sum;
}

TEST(ChainProver, AChainThatFlushesSubnormalResultsIsRefused) {
  EXPECT_EQ(SubnormalRoundingDifferences(DoubleChain()), 0);
  EXPECT_GT(SubnormalRoundingDifferences({FlushingStep, DoubleChain().lateralProduct}), 0);
}

// The product the argument works with is the one the core's step forms, for every
// significand.
TEST(ChainProver, ModelsTheDoubleProduct) {
  const TChain chain = DoubleChain();
  std::int64_t mismatches = 0;
  for (std::uint32_t V = 0x800000; V <= 0xFFFFFF; ++V)
    mismatches += static_cast<double>(V) * kLateralCoupling !=
                  static_cast<double>(chain.lateralProduct(V)) * std::ldexp(1.0, kUnitExponent);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace nelt::proof
