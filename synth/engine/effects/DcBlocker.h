#pragma once

namespace zelk::engine {

// One-pole high-pass a little over a hertz: removes the offset that the drive shaper's
// asymmetric curve adds, while changing nothing above 10 Hz by more than 0.1 dB.
class DcBlocker {
public:
  static constexpr double kCutoffHz = 1.5;

  // Stores the rate's pole and clears the state.
  void Prepare(double sampleRate);
  void Reset() { mX1 = mY1 = 0.0; }

  double Process(double x) {
    double y = x - mX1 + mPole * mY1;
    // A held input decays the output geometrically; stop it at zero before it turns denormal.
    if (y > -1e-20 && y < 1e-20) y = 0.0;
    mX1 = x;
    mY1 = y;
    return y;
  }

private:
  double mPole = 0.0;
  double mX1 = 0.0;
  double mY1 = 0.0;
};

}  // namespace zelk::engine
