#pragma once

namespace zelk::engine {

// The output stage's saturating curve: two quadratic Bezier pieces between -1 and 1 and gentle
// straight slopes beyond, so hot signals keep a little of their level instead of clipping hard.
class DriveShaper {
public:
  static double Apply(double x);
};

}  // namespace zelk::engine
