#pragma once

#include <array>

#include "synth/engine/lanes/LaneMath.h"

namespace zelk::engine {

// The lanes of several voice groups side by side: each operation runs on every group before the
// next operation begins. A long chain of dependent steps per group (the ladder's) then reaches
// the processor as the groups' chains interleaved step by step, so it works on all of them at
// once instead of on those that fit its queues one after another. Every element operation is
// LaneMath's, so each group computes the bits it computes alone.
template <int kCount>
struct GroupLanes {
  using Double = LaneMath::Double;
  std::array<Double, kCount> g;

  template <class F>
  [[gnu::always_inline]] static GroupLanes Map(F f) {
    GroupLanes r;
    for (int i = 0; i < kCount; ++i) r.g[i] = f(i);
    return r;
  }

#define ZELK_GROUP_LANES_OPERATOR(op)                                                              \
  [[gnu::always_inline]] friend GroupLanes operator op(const GroupLanes& a, const GroupLanes& b) { \
    return Map([&](int i) { return a.g[i] op b.g[i]; });                                           \
  }                                                                                                \
  [[gnu::always_inline]] friend GroupLanes operator op(const GroupLanes& a, double b) {            \
    return Map([&](int i) { return a.g[i] op b; });                                                \
  }                                                                                                \
  [[gnu::always_inline]] friend GroupLanes operator op(double a, const GroupLanes& b) {            \
    return Map([&](int i) { return a op b.g[i]; });                                                \
  }                                                                                                \
  [[gnu::always_inline]] GroupLanes& operator op##=(const GroupLanes& b) {                         \
    return *this = *this op b;                                                                     \
  }
  ZELK_GROUP_LANES_OPERATOR(+)
  ZELK_GROUP_LANES_OPERATOR(-)
  ZELK_GROUP_LANES_OPERATOR(*)
  ZELK_GROUP_LANES_OPERATOR(/)
#undef ZELK_GROUP_LANES_OPERATOR

  // The groups' comparisons with a constant, for Select.
  struct Mask {
    std::array<LaneMath::Mask, kCount> g;
  };
  [[gnu::always_inline]] friend Mask operator==(const GroupLanes& a, double b) {
    Mask m;
    for (int i = 0; i < kCount; ++i) m.g[i] = a.g[i] == b;
    return m;
  }
  [[gnu::always_inline]] friend GroupLanes Select(const Mask& m, const GroupLanes& a,
                                                  const GroupLanes& b) {
    return Map([&](int i) { return LaneMath::Select(m.g[i], a.g[i], b.g[i]); });
  }
  [[gnu::always_inline]] friend GroupLanes Max(const GroupLanes& a, double b) {
    return Map([&](int i) { return LaneMath::Max(a.g[i], b); });
  }
};

}  // namespace zelk::engine
