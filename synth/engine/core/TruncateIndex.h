#pragma once

namespace zelk::engine {

// static_cast<int>(x) for 0 <= x < 2^31 - 1, as the per-sample table lookups need it.
//
// On x87 without SSE3 (the 32-bit Windows build) GCC truncates by saving the control word,
// loading a truncating one, storing and loading the old word back; the two control-word loads
// stall the FPU on every lookup. Here the value is stored in whatever rounding mode is in force
// (a host may have changed it) and then lowered by one if it came out above x: that is floor(x)
// in every rounding mode, which for x >= 0 is the truncation. The comparison is made on the
// FPU stack, so it sees x with the same precision as the store.
#if defined(__GNUC__) && defined(__i386__) && !defined(__SSE2_MATH__) && !defined(__SSE3__)

inline int TruncateIndex(double x) {
  int rounded;
  bool above;
  // fild pushes a second value: the st(7) clobber keeps a stack slot free for it.
  asm("fistl %0\n\t"
      "fildl %0\n\t"
      "fcomip %%st(1), %%st"
      : "=m"(rounded), "=@cca"(above)
      : "t"(x)
      : "st(7)");
  return rounded - above;
}

#else

inline int TruncateIndex(double x) { return static_cast<int>(x); }

#endif

}  // namespace zelk::engine
