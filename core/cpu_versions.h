// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the core builds a few hot loops more than once for the instruction sets of x86-64 CPUs
// and picks one at its first use: with GCC and Clang, which build a function for a named
// instruction set and ask the CPU what it has. Elsewhere one version is built, the compiler's.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NELT_X86_64_VERSIONS 1
#include <immintrin.h>
// Not with AVX2 on Windows, where GCC keeps the stack aligned to 16 bytes only and spills
// 32-byte registers as if it were aligned to 32 (GCC bug 54412).
#if !defined(_WIN32)
#define NELT_AVX2_VERSIONS 1
#endif
#endif

namespace nelt {

#if defined(NELT_X86_64_VERSIONS)
// What this CPU has. __builtin_cpu_init first, as the answers may be wanted before the
// compiler's own start-up code has asked.
inline bool CpuHasPopcnt() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt");
}
inline bool CpuHasSsse3() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3");
}
inline bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace nelt
