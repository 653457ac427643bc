#pragma once

#include <vector>

#include "synth/engine/core/TruncateIndex.h"

namespace zelk::engine {

// The envelope's shape K(x) on [0, 1] and the two shared tables read by every envelope (and by
// portamento): rising R[i] = K(1 - i/8192) and falling F[i] = K(i/8192). Built once per process.
class EnvelopeCurve {
public:
  static constexpr int kSize = 8192;

  // K(x): a quadratic Bezier up to 0.875, then a straight line to (1, 1).
  static double Shape(double x);

  // Table position of a stage phase in (0, 1]; phase 1 reads the last entry.
  static int Index(double phase) { return TruncateIndex(phase * (kSize - 1)); }

  static const EnvelopeCurve& Shared();

  const float* Rising() const { return mRising.data(); }
  const float* Falling() const { return mFalling.data(); }

private:
  EnvelopeCurve();

  std::vector<float> mRising;
  std::vector<float> mFalling;
};

}  // namespace zelk::engine
