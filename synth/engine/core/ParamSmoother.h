#pragma once

namespace zelk::engine {

// A parameter that glides towards its target by a fixed step each time it is stepped, landing
// exactly on the target.
struct ParamSmoother {
  double current = 0.0;
  double target = 0.0;
  double step = 0.0;
  bool moving = false;

  ParamSmoother(double initial, double stepSize);

  void SetTarget(double t);
  void Jump(double t);
  void Step();
};

}  // namespace zelk::engine
