#pragma once

namespace nelt {

// One step of the competitive layer: next + coupling × value, where the coupling is the self
// coupling 1 (self) or the lateral coupling, the extended value nearest to -1/12. The product
// and the sum are each rounded to the 64-bit significand of the x87 extended format, and the
// sum then to single: the x87 chain's bits, on every target.
float CoupledSum(float next, float value, bool self);

// The two ways of getting those bits. The portable one needs integers only; the native one
// exists where long double is the x87 format and the build does not force the portable one.
float PortableCoupledSum(float next, float value, bool self);
#if !defined(NELT_PORTABLE_ARITHMETIC) && (defined(__i386__) || defined(__x86_64__)) && \
    defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
#define NELT_NATIVE_EXTENDED 1
float NativeCoupledSum(float next, float value, bool self);
#else
#define NELT_NATIVE_EXTENDED 0
#endif

}  // namespace nelt
