#pragma once

namespace zelk::engine {

// A value that moves towards its target by a fixed amount per step and stops exactly on it.
class SlewRamp {
public:
  SlewRamp(double initial, double rate);

  void SetTarget(double target);
  void Step() {
    if (mRising) {
      mCurrent += mRate;
      if (mCurrent >= mTarget) {
        mCurrent = mTarget;
        mRising = false;
      }
    } else if (mFalling) {
      mCurrent -= mRate;
      if (mCurrent <= mTarget) {
        mCurrent = mTarget;
        mFalling = false;
      }
    }
  }
  void Snap();
  void Set(double value);

  double Current() const { return mCurrent; }
  double Target() const { return mTarget; }
  bool Moving() const { return mRising || mFalling; }

private:
  double mCurrent;
  double mTarget;
  double mRate;
  bool mRising = false;
  bool mFalling = false;
};

}  // namespace zelk::engine
