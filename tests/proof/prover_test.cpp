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
