// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// double_chain_proof [FIRST LAST]: decides, for the value significands FIRST..LAST (all of
// them, 0x800000..0xFFFFFF, unless given), whether the competitive step's double chain can
// give other bits than the x87 chain, for every finite next and both couplings. The argument
// it completes is in double_chain_proof.md beside this file. Prints what it checked and every
// pair where the chains differ or case it could not decide; exits 0 only if there is none.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/coupled_step.h"
#include "tests/proof/chain_prover.h"

namespace {

// bound / 2^shift as an exact decimal: a power of two's reciprocal has a finite one.
std::string ExactQuotient(nelt::proof::UInt bound, int shift) {
  using nelt::proof::UInt;
  if (shift <= 0) return std::to_string(static_cast<unsigned long long>(bound << -shift));
  const UInt one = static_cast<UInt>(1) << shift;
  std::string text = std::to_string(static_cast<unsigned long long>(bound >> shift));
  UInt rest = bound & (one - 1);
  if (rest != 0) text += '.';
  for (; rest != 0; rest = (rest * 10) & (one - 1))
    text += static_cast<char>('0' + static_cast<int>((rest * 10) >> shift));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace nelt::proof;
  std::uint32_t first = 0x800000, last = 0xFFFFFF;
  if (argc == 3) {
    first = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 0));
    last = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 0));
  }
  if ((argc != 1 && argc != 3) || first < 0x800000 || last > 0xFFFFFF || first > last) {
    std::fprintf(stderr, "usage: %s [FIRST LAST]  (value significands within 0x800000..0xFFFFFF)\n",
                 argv[0]);
    return 2;
  }
  std::mutex lock;
  const TReport report = [&](const TFinding& f) {
    const std::lock_guard guard(lock);
    std::printf("%s: value significand %#x, %s coupling, %lld %lld\n", f.what, f.V,
                f.self ? "self" : "lateral", f.a, f.b);
  };
  const TChain chain = DoubleChain();
  TTally total;
  // The rounding the bounds for results below the normal range rest on.
  if (const std::int64_t differ = SubnormalRoundingDifferences(chain); differ != 0) {
    ++total.undecided;
    report({"the rounding to single is not the one modelled", 0, false, differ, 0});
  }
  std::atomic<std::uint32_t> cursor{first};
  constexpr std::uint32_t kChunk = 4096;
  auto work = [&] {
    TTally mine;
    for (;;) {
      const std::uint32_t begin = cursor.fetch_add(kChunk);
      if (begin > last) break;
      const std::uint32_t end = std::min(begin + (kChunk - 1), last);
      for (std::uint32_t V = begin; V <= end; ++V) {
        // The product the argument works with is the one the core's step forms.
        if (static_cast<double>(V) * nelt::kLateralCoupling !=
            static_cast<double>(chain.lateralProduct(V)) * std::ldexp(1.0, kUnitExponent)) {
          ++mine.undecided;
          report({"the double product is not the one modelled", V, false, 0, 0});
        }
        for (bool self : {false, true}) mine.Add(CheckSignificand(chain, V, self, report));
      }
    }
    const std::lock_guard guard(lock);
    total.Add(mine);
  };
  std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
  for (auto& t : threads) t = std::thread(work);
  for (auto& t : threads) t.join();
  std::printf(
      "value significands %#x..%#x, both couplings: %lld checks, %lld candidate pairs "
      "evaluated, %lld undecided, %lld differences\n",
      first, last, static_cast<long long>(total.checks), static_cast<long long>(total.candidates),
      static_cast<long long>(total.undecided), static_cast<long long>(total.differences));
  std::printf(
      "least room: a bound %s times Err exactly, %s coupling, significand %#x, gap %d, binade "
      "%d\n",
      ExactQuotient(total.tightestBound, total.tightestErrUnits).c_str(),
      total.tightestSelf ? "self" : "lateral", total.tightestV, total.tightestGap,
      total.tightestBinade);
  return total.differences == 0 && total.undecided == 0 ? 0 : 1;
}
