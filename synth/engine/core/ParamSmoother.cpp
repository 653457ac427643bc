/*
 * SetTarget starts a glide, Step advances it and clears moving on arrival, and Jump skips it.
 */
#include "synth/engine/core/ParamSmoother.h"

namespace zelk::engine {

ParamSmoother::ParamSmoother(double initial, double stepSize)
    : current(initial), target(initial), step(stepSize) {}

void ParamSmoother::SetTarget(double t) {
  target = t;
  moving = (t != current);
}

void ParamSmoother::Jump(double t) {
  current = target = t;
  moving = false;
}

void ParamSmoother::Step() {
  if (current < target) {
    current += step;
    if (!(current < target)) current = target;
  } else {
    // Also reached when current equals target; the next line then undoes the step.
    current -= step;
    if (current < target) current = target;
  }
  moving = (current != target);
}

}  // namespace zelk::engine
