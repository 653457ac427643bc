#pragma once

#include <cstdint>
#include <type_traits>

namespace zelk::engine {

// LaneMath's four lanes for a processor without vector registers (the x87-only 32-bit build):
// plain arrays whose every operation is written out lane by lane. Each lane runs the scalar
// code's operations, and because the four lanes' statements stand side by side, the processor
// works on four voices' dependency chains at once; the compiler's own lowering of vector types
// for such a target goes through memory in loops instead.
namespace ScalarLanes {

template <class T>
struct Lanes {
  T v[4];
  [[gnu::always_inline]] T& operator[](int i) { return v[i]; }
  [[gnu::always_inline]] const T& operator[](int i) const { return v[i]; }
};

using Double = Lanes<double>;
using Float = Lanes<float>;
using Int = Lanes<std::int32_t>;
// A comparison of Doubles, -1 or 0 per lane: 32-bit lanes like Int, which is all a 32-bit
// processor tests in one instruction.
using Mask = Int;

#define ZELK_SCALAR_LANES_INLINE [[gnu::always_inline]] inline

#define ZELK_SCALAR_LANES_ARITHMETIC(op)                                                        \
  template <class T>                                                                            \
  ZELK_SCALAR_LANES_INLINE Lanes<T> operator op(const Lanes<T>& a, const Lanes<T>& b) {         \
    return {{a.v[0] op b.v[0], a.v[1] op b.v[1], a.v[2] op b.v[2], a.v[3] op b.v[3]}};          \
  }                                                                                             \
  template <class T>                                                                            \
  ZELK_SCALAR_LANES_INLINE Lanes<T> operator op(const Lanes<T>& a, std::type_identity_t<T> b) { \
    return {{a.v[0] op b, a.v[1] op b, a.v[2] op b, a.v[3] op b}};                              \
  }                                                                                             \
  template <class T>                                                                            \
  ZELK_SCALAR_LANES_INLINE Lanes<T> operator op(std::type_identity_t<T> a, const Lanes<T>& b) { \
    return {{a op b.v[0], a op b.v[1], a op b.v[2], a op b.v[3]}};                              \
  }                                                                                             \
  template <class T>                                                                            \
  ZELK_SCALAR_LANES_INLINE Lanes<T>& operator op##=(Lanes<T>& a, const Lanes<T>& b) {           \
    return a = a op b;                                                                          \
  }

ZELK_SCALAR_LANES_ARITHMETIC(+)
ZELK_SCALAR_LANES_ARITHMETIC(-)
ZELK_SCALAR_LANES_ARITHMETIC(*)
ZELK_SCALAR_LANES_ARITHMETIC(/)
ZELK_SCALAR_LANES_ARITHMETIC(&)
ZELK_SCALAR_LANES_ARITHMETIC(|)
ZELK_SCALAR_LANES_ARITHMETIC(<<)
ZELK_SCALAR_LANES_ARITHMETIC(>>)

#define ZELK_SCALAR_LANES_COMPARISON(op)                                                           \
  template <class T>                                                                               \
  ZELK_SCALAR_LANES_INLINE Int operator op(const Lanes<T>& a, const Lanes<T>& b) {                 \
    return {{-(a.v[0] op b.v[0]), -(a.v[1] op b.v[1]), -(a.v[2] op b.v[2]), -(a.v[3] op b.v[3])}}; \
  }                                                                                                \
  template <class T>                                                                               \
  ZELK_SCALAR_LANES_INLINE Int operator op(const Lanes<T>& a, std::type_identity_t<T> b) {         \
    return {{-(a.v[0] op b), -(a.v[1] op b), -(a.v[2] op b), -(a.v[3] op b)}};                     \
  }                                                                                                \
  template <class T>                                                                               \
  ZELK_SCALAR_LANES_INLINE Int operator op(std::type_identity_t<T> a, const Lanes<T>& b) {         \
    return {{-(a op b.v[0]), -(a op b.v[1]), -(a op b.v[2]), -(a op b.v[3])}};                     \
  }

ZELK_SCALAR_LANES_COMPARISON(<)
ZELK_SCALAR_LANES_COMPARISON(>)
ZELK_SCALAR_LANES_COMPARISON(<=)
ZELK_SCALAR_LANES_COMPARISON(>=)
ZELK_SCALAR_LANES_COMPARISON(==)
ZELK_SCALAR_LANES_COMPARISON(!=)

#undef ZELK_SCALAR_LANES_ARITHMETIC
#undef ZELK_SCALAR_LANES_COMPARISON

}  // namespace ScalarLanes

}  // namespace zelk::engine
