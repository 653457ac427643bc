#pragma once

namespace zelk::engine {

// x as a double variable in memory holds it. On x87 a value in a register carries more bits
// than a stored double, so comparing it with a stored copy of itself finds them unequal; the
// change checks that skip coefficient work compare this instead.
inline double StoredDouble(double x) {
#if defined(__GNUC__) && defined(__i386__) && !defined(__SSE2_MATH__)
  asm("" : "+m"(x));
#endif
  return x;
}

}  // namespace zelk::engine
