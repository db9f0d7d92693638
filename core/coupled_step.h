// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfloat>

// The step below gives the x87 chain's bits in one of two arithmetics: in IEEE double, each
// operation rounded to double on its own, as tests/proof/double_chain_proof.md proves; and where
// the target evaluates in long double with a 64-bit significand (the x87 of 32-bit x86 without
// SSE2), in that, which is the chain itself. Other builds would give other bits, so they stop
// here.
#if defined(__FAST_MATH__) || defined(_M_FP_FAST)
#error "the competitive step needs IEEE arithmetic: build without -ffast-math (/fp:fast)"
#endif
#if !defined(FLT_EVAL_METHOD) || (FLT_EVAL_METHOD != 0 && FLT_EVAL_METHOD != 2)
#error \
    "the competitive step needs double arithmetic without excess precision (FLT_EVAL_METHOD 0: SSE2 on 32-bit x86) or the x87's (FLT_EVAL_METHOD 2)"
#endif
#if FLT_EVAL_METHOD == 2 && LDBL_MANT_DIG != 64
#error \
    "the competitive step on the x87 needs long double with the x87's 64-bit significand (not -mlong-double-64 or -128)"
#endif
// No compiler announces contraction; the core's build turns it off for every file that
// includes this one and says so with this definition. A fused product and sum gives other bits.
#if !defined(NELT_NO_FP_CONTRACTION)
#error \
    "the competitive step needs products and sums rounded each on its own: build with the nelt_core target's flags (-ffp-contract=off)"
#endif

// Where the step computes: in the x87's own arithmetic, or in double.
#if FLT_EVAL_METHOD == 2
#define NELT_STEP_ON_X87 1
#else
#define NELT_STEP_ON_X87 0
#endif

namespace nelt {

// What the step computes in. On the x87 every operation is rounded to its 64-bit significand,
// so long double is the chain itself, provided the x87 rounds to its full precision, as Linux
// starts every process; double there would be rounded twice.
#if NELT_STEP_ON_X87
using TStepArithmetic = long double;
#else
using TStepArithmetic = double;
#endif

// The couplings of the competitive layer. The lateral one is -1/12 rounded to the step's
// arithmetic: the extended value nearest -1/12 on the x87, as the chain has it; rounded to
// double elsewhere, and the step still gives that chain's bits.
inline constexpr TStepArithmetic kSelfCoupling = 1;
inline constexpr TStepArithmetic kLateralCoupling = TStepArithmetic{-1} / 12;

// One step of the competitive layer: next + coupling × value, the coupling 1 (self) or the
// lateral one. Its bits are those of the x87 chain, which forms the product and the sum each
// rounded to a 64-bit significand and rounds the sum to single, for every pair of finite
// singles. Non-finite operands follow IEEE rules, as on the x87: an infinity gives an infinity
// of its sign (next + coupling × value), opposite infinities and NaN operands give a NaN, whose
// sign and payload are the target's. Recognition never meets them: scores lie within ±5000 and
// outputs within a few hundred thousand.
inline float CoupledSum(float next, float value, bool self) {
  const TStepArithmetic product =
      static_cast<TStepArithmetic>(value) * (self ? kSelfCoupling : kLateralCoupling);
  const TStepArithmetic sum = static_cast<TStepArithmetic>(next) + product;
#if NELT_STEP_ON_X87
  // GCC's C++ before version 13 keeps the x87's excess precision where it likes: it turns the
  // self step, a sum of two singles, into an addition in single precision whose result it need
  // not round before the next step adds to it. A single in memory is rounded.
  const volatile float rounded = static_cast<float>(sum);
  return rounded;
#else
  return static_cast<float>(sum);
#endif
}

}  // namespace nelt
