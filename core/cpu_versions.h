// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the core builds a hot loop twice for the instruction sets of x86-64 CPUs, and how the
// one for this CPU is picked: with GCC and Clang, which build a function for a named
// instruction set and ask the CPU what it has. Elsewhere only the plain version is built.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NELT_X86_64_VERSIONS 1
// Not with AVX2 on Windows, where GCC keeps the stack aligned to 16 bytes only and spills
// 32-byte registers as if it were aligned to 32 (GCC bug 54412).
#if !defined(_WIN32)
#define NELT_AVX2_VERSIONS 1
#endif
#endif

namespace nelt {

// What a faster version needs of the CPU.
enum class TCpuFeature { Popcnt, Avx2 };

// Whether this CPU has it. __builtin_cpu_init first, as the answer may be wanted before the
// compiler's own start-up code has asked.
inline bool CpuHas(TCpuFeature feature) {
#if defined(NELT_X86_64_VERSIONS)
  __builtin_cpu_init();
  switch (feature) {
    case TCpuFeature::Popcnt: return __builtin_cpu_supports("popcnt");
    case TCpuFeature::Avx2: return __builtin_cpu_supports("avx2");
  }
#endif
  (void)feature;
  return false;
}

// The one way a version is picked: `fast` where the CPU has what it needs, else `plain`. Called
// once, at the first use, into a function-local static (not before main, where the order of
// initialization across files is not ours).
template <class Function>
Function VersionForThisCpu(Function plain, Function fast, TCpuFeature needs) {
  return fast != nullptr && CpuHas(needs) ? fast : plain;
}

}  // namespace nelt
