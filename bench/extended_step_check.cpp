// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// extended_step_check [PAIRS]: runs the portable competitive step, and its exact emulation on
// its own, against the x87 one on PAIRS operand pairs (10^9 unless given), each with the self
// and the lateral coupling, and prints how many results differ. Exits 1 if any does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/extended_step.h"
#include "tests/extended_operands.h"

int main(int argc, char** argv) {
#if NELT_NATIVE_EXTENDED
  const std::int64_t pairs = argc > 1 ? std::atoll(argv[1]) : 1'000'000'000;
  nelt::testing::TOperandSource source(1);
  const std::int64_t differences = nelt::testing::CountDifferencesFromX87(
      source, pairs, [](std::int64_t count, float next, float value, bool self) {
        if (count <= 10) std::printf("differs: next %a, value %a, self %d\n", next, value, self);
      });
  std::printf("%lld operand pairs, %lld steps: %lld differences\n", static_cast<long long>(pairs),
              static_cast<long long>(2 * pairs), static_cast<long long>(differences));
  return differences == 0 ? 0 : 1;
#else
  (void)argc;
  (void)argv;
  std::printf("this build has no x87 extended arithmetic to compare with\n");
  return 0;
#endif
}
