#pragma once

#include <cmath>

#include "synth/ParamTable.h"
#include "synth/engine/voice/Biquad.h"
#include "synth/engine/voice/DriftDepths.h"
#include "synth/engine/voice/DriftGenerator.h"
#include "synth/engine/lanes/LaneMath.h"
#include "synth/engine/voice/RandomSource.h"
#include "synth/engine/voice/WaveTableBank.h"

namespace zelk::engine {

// One voice oscillator. It reads the band-limited parabola table of its note at two points and
// turns their difference into a variable-slope saw or a variable-duty pulse (the parabola's
// derivative is a saw). Level, width, bend and pitch drift a little at every cycle. The voice
// lanes read the tables for four voices at once (VoiceLanesKernel.inc) and keep the phase; this
// class holds each voice's settings and drifts, its cycle re-draws and the index arithmetic the
// reads share.
class Oscillator {
public:
  Oscillator(const WaveTableBank& bank, RandomSource& random);

  // pitch in note units (81 = 440 Hz), may be fractional. Leaves the phase alone: oscillators
  // run freely across notes.
  void SetPitch(double pitch, double sampleRate, double driftRateHz);
  void SetDriftRateSpread(double spread);

  void SetMuted(bool muted) { mMuted = muted; }
  bool IsMuted() const { return mMuted; }

  void SetLevel(double level) { mLevel = level; }
  void SetWidth(double width) { mWidth = width; }
  void SetBend(double bend) { mBend = bend; }
  void SetGlideOffset(double offset) { mGlideOffset = offset; }
  double Level() const { return mLevel; }
  double Width() const { return mWidth; }
  double Bend() const { return mBend; }
  double GlideOffset() const { return mGlideOffset; }
  double BaseIncrement() const { return mBaseIncrement; }
  double Increment() const { return mIncrement; }
  const float* Table() const { return mTable; }

  // One sample of Gaussian noise, coloured by the engine's shared filter for this oscillator.
  double NextNoise(Biquad& colour) {
    return colour.Process(mRandom.CachedGaussian() * mLevel * 0.5);
  }

  // Brings a phase that has left [0, 1] back into it: a completed cycle re-draws, a negative
  // phase (a strong downward glide) wraps up without a re-draw. The renderer steps the phase
  // itself and finishes every step with this.
  void KeepInCycle(double& phase, double baseLevel, double baseWidth, const DriftDepths& depths) {
    if (phase > 1.0) Wrap(phase, baseLevel, baseWidth, depths);
    if (phase < 0.0) phase -= std::floor(phase);
  }

  // 8388608 / (4 * 8188) and 8192 / 8188: scale and bow stretch of the 4-sample saw that two
  // reads of the pulse shape are made of.
  static constexpr double kNarrowScale = 256.125061064973;
  static constexpr double kNarrowStretch = 1.00048851978505;
  // static_cast<int>(j * kNarrowStretch) for 0 <= j < kN - 4, in integers: j + floor(j / 2047)
  // except one less at the multiples of 2047, where the product falls just short of the
  // integer (the stretch is a little below 8192 / 8188). The same index for every j, without
  // a conversion from double, which costs x87 code most.
  template <class I>
  [[gnu::always_inline]] static I NarrowBowIndex(I j) {
    return j + (((j << 11) + j) >> 22);
  }
  // How far apart the pulse's two narrow saws read: duty runs from 512/8192 at width 0 to
  // 4096/8192 at width 1. For one width or widths side by side.
  template <class T>
  [[gnu::always_inline]] static auto PulseDistance(T width) {
    return 512 + LaneMath::Truncate(3584 * width);
  }

private:
  void Wrap(double& phase, double baseLevel, double baseWidth, const DriftDepths& depths);

  const WaveTableBank& mBank;
  RandomSource& mRandom;
  const float* mTable;
  bool mMuted = false;
  double mBaseIncrement = 0.0;
  double mIncrement = 0.0;
  double mLevel = 0.0;
  double mWidth = 0.0;
  double mBend = 0.0;
  double mGlideOffset = 0.0;
  DriftGenerator mLevelDrift;
  DriftGenerator mWidthDrift;
  DriftGenerator mBendDrift;
  DriftGenerator mPitchDrift;
};

}  // namespace zelk::engine
