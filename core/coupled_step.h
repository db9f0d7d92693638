// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfloat>

// The step below gives the x87 chain's bits only with IEEE double arithmetic, each operation
// rounded to double on its own; tests/proof/double_chain_proof.md says why. These builds would
// give other bits, so they stop here.
#if defined(__FAST_MATH__) || defined(_M_FP_FAST)
#error "the competitive step needs IEEE arithmetic: build without -ffast-math (/fp:fast)"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error \
    "the competitive step needs double arithmetic without excess precision (FLT_EVAL_METHOD 0: SSE2 on 32-bit x86)"
#endif
// No compiler announces contraction; the core's build turns it off for every file that
// includes this one and says so with this definition. A fused product and sum gives other bits.
#if !defined(NELT_NO_FP_CONTRACTION)
#error \
    "the competitive step needs products and sums rounded each on its own: build with the nelt_core target's flags (-ffp-contract=off)"
#endif

namespace nelt {

// The couplings of the competitive layer. The lateral one is -1/12 rounded to double; the
// x87 holds it as the extended value nearest -1/12, and the step gives that chain's bits.
inline constexpr double kSelfCoupling = 1.0;
inline constexpr double kLateralCoupling = -1.0 / 12.0;

// One step of the competitive layer: next + coupling × value, the coupling 1 (self) or the
// lateral one. Its bits are those of the x87 chain, which forms the product and the sum each
// rounded to a 64-bit significand and rounds the sum to single, for every pair of finite
// singles: proven in tests/proof/double_chain_proof.md. Non-finite operands follow IEEE rules,
// as on the x87: an infinity gives an infinity of its sign (next + coupling × value), opposite
// infinities and NaN operands give a NaN, whose sign and payload are the target's. Recognition
// never meets them: scores lie within ±5000 and outputs within a few hundred thousand.
inline float CoupledSum(float next, float value, bool self) {
  const double product = static_cast<double>(value) * (self ? kSelfCoupling : kLateralCoupling);
  return static_cast<float>(static_cast<double>(next) + product);
}

}  // namespace nelt
