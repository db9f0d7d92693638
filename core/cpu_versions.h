// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place the core builds a hot loop twice for the instruction sets of x86-64 CPUs and
// picks one at its first use: with GCC and Clang, which build a function for a named
// instruction set and ask the CPU what it has. Elsewhere one version is built, the compiler's.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NELT_X86_64_VERSIONS 1
#endif

namespace nelt {

#if defined(NELT_X86_64_VERSIONS)
// Whether this CPU counts bits in one instruction. __builtin_cpu_init first, as the answer may
// be wanted before the compiler's own start-up code has asked.
inline bool CpuHasPopcnt() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt");
}
#endif

}  // namespace nelt
