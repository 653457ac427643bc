#pragma once

#include <cmath>

namespace zelk::engine {

// Quadratic Bezier with control abscissae (x0, x1, x2) and ordinates (y0, y1, y2), evaluated
// at abscissa x by solving the abscissa polynomial for t. Shared by the envelope curve, the
// oscillator soft clipper, the drive shaper, the limiter and the chorus table.
struct Bezier {
  double x0, x1, x2;
  double y0, y1, y2;

  double Evaluate(double x) const {
    const double r = 2.0 * (x1 - x0);
    const double o = x0 - 2.0 * x1 + x2;
    const double t = (std::sqrt(r * r - 4.0 * o * (x0 - x)) - r) / (2.0 * o);
    return 2.0 * t * (1.0 - t) * y1 + (1.0 - t) * (1.0 - t) * y0 + t * t * y2;
  }
};

}  // namespace zelk::engine
