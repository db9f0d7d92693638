// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The x87 chain of the competitive step, the oracle the core's step is tested against: the
// product and the sum each rounded to the 64-bit significand of the x87 extended format, then
// to single.
#pragma once

#include "core/coupled_step.h"

namespace nelt::testing {

// The chain emulated with integers only, on every target: exact by construction (see the
// .cpp). For finite operands.
float ExactCoupledSum(float next, float value, bool self);
// The same for a row of sums that one value feeds, unit `self` with the self coupling: the
// product formed once, for speed.
void ExactCoupledSums(float* next, int count, float value, int self);

// The chain itself, where long double is the x87 format and the x87 rounds to its full 64
// bits (Windows runtimes may set 53, so not there), beside a core's step that computes in
// double: where the step is the x87's own arithmetic, this would be the step again.
#if (defined(__i386__) || defined(__x86_64__)) && defined(__LDBL_MANT_DIG__) && \
    __LDBL_MANT_DIG__ == 64 && !defined(_WIN32) && !NELT_STEP_ON_X87
#define NELT_HAS_X87 1
inline float NativeCoupledSum(float next, float value, bool self) {
  // The extended value nearest to -1/12.
  constexpr long double kLateralCoupling = -1.0L / 12.0L;
  const long double coupling = self ? 1.0L : kLateralCoupling;
  return static_cast<float>(next + coupling * value);
}
#else
#define NELT_HAS_X87 0
#endif

}  // namespace nelt::testing
