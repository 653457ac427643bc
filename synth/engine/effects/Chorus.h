#pragma once

#include <array>
#include <span>
#include <vector>

#include "synth/engine/effects/AllpassStage.h"
#include "synth/engine/lanes/LaneKernels.h"
#include "synth/engine/modulation/Lfo.h"
#include "synth/engine/modulation/SlewRamp.h"

namespace zelk::engine {

namespace LanesAvx2 {
struct ChorusKernel;
}
namespace LanesBaseline {
struct ChorusKernel;
}

// Four modulated taps into a 200 ms delay line, read by four LFOs at spread rates through a
// warped triangle that lingers near the extremes. The dry path runs through an all-pass stage
// per channel; the right wet sum reads every LFO a quarter cycle on.
class Chorus {
public:
  static constexpr int kVoices = 4;

  // Bezier (-1, 0.25, 1) -> (-1, -0.25, 1) applied to the triangle; built once per process.
  static const float* WarpedTable();

  Chorus();

  // Stages keep their state; the delay line is sized for 0.2 s and cleared (Reset). Rates <= 0
  // are ignored.
  void Prepare(double sampleRate);
  // The delay line cleared, the delay and depth at their targets; the stages keep their state.
  void Reset();
  void SetRate(double baseRate);
  void SetSpread(double spread);
  // Milliseconds, limited to 0..50; the delay glides to it at 0.1 samples per sample.
  void SetDelay(double milliseconds);
  // 0..1; the modulation depth glides to it.
  void SetDepth(double depth);
  void SetLevel(double level);
  void SetStereo(bool stereo);

  // The loop runs the four LFOs and their taps side by side (ChorusKernel.inc).
  void ProcessBlock(double* left, double* right, int frames);

  double DelayMs() const { return mDelayMs; }
  double DelayTarget() const { return mDelay.Target(); }
  double Wet() const { return mWet; }
  double InputGain() const { return mInputGain; }
  double LfoRate(int voice) const { return mLfos[voice].Rate(); }
  bool Stereo() const { return mStereo; }
  std::span<const double> DelayLine() const { return {mBuffer.data(), mBuffer.size() / 2}; }

private:
  // The loop, compiled once for each instruction set (LaneKernels.cpp).
  friend struct LanesAvx2::ChorusKernel;
  friend struct LanesBaseline::ChorusKernel;

  void DeriveRates();

  std::array<Lfo, kVoices> mLfos;
  double mSampleRate = 44100.0;
  double mBaseRate = 0.0625;
  double mSpread = 0.5;
  double mWet = 1.0;
  double mInputGain = 0.5;
  double mDelayMs = 12.5;
  SlewRamp mDelay{0.0, 0.1};
  SlewRamp mDepth{1.0, 0.00005};
  bool mStereo = true;
  AllpassStage mLeftDry;
  AllpassStage mRightDry;
  AllpassStage mLeftWet;
  AllpassStage mRightWet;
  std::vector<double> mBuffer;  // the line, then the same line again
  int mLength = 0;
  int mWrite = 0;
  bool mSilent = false;  // the line holds only zeros: cleared and not written since
  const LaneKernels::Set mSet = LaneKernels::Best();
};

}  // namespace zelk::engine
