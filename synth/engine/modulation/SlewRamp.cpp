/*
 * Sets the target and the direction flags that tell Step which way to move.
 */
#include "synth/engine/modulation/SlewRamp.h"

namespace zelk::engine {

SlewRamp::SlewRamp(double initial, double rate)
    : mCurrent(initial), mTarget(initial), mRate(rate) {}

void SlewRamp::SetTarget(double target) {
  mTarget = target;
  // A target equal to the current value clears both flags, so Step does nothing.
  mRising = target > mCurrent;
  mFalling = target < mCurrent;
}

void SlewRamp::Snap() {
  mCurrent = mTarget;
  mRising = mFalling = false;
}

void SlewRamp::Set(double value) {
  mCurrent = mTarget = value;
  mRising = mFalling = false;
}

}  // namespace zelk::engine
