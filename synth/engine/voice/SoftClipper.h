#pragma once

namespace zelk::engine {

// The asymmetric soft clipper that oscillator levels above one half drive: it flattens
// negative peaks at -0.875 and positive peaks at 1.
class SoftClipper {
public:
  static double Apply(double x);
};

}  // namespace zelk::engine
