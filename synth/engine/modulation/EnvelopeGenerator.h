#pragma once

#include "synth/engine/modulation/EnvelopeCurve.h"

namespace zelk::engine {

// A per-sample envelope with timed delay, attack, decay and sustain-ramp stages, a held sustain
// level, a release and a 4 ms declick fade inserted when it is retriggered while sounding.
// Every stage is a phase running from 1 down to 0 that indexes one of the shared curve tables.
class EnvelopeGenerator {
public:
  EnvelopeGenerator();

  // Stores the rate and silences the envelope.
  void Prepare(double sampleRate);
  // Silences the envelope at the rate it has.
  void Reset();
  double SampleRate() const { return mSampleRate; }

  void SetTimes(double delayMs, double attackMs, double decayMs, double sustainLevel,
                double releaseMs);
  void SetSustain(double sustainLevel);

  void Trigger(double peak);
  // Starts again from the top with the stored peak.
  void Retrigger();
  void Release();
  void Kill();

  double Next();
  // The next `count` values into out[0], out[stride], ...
  void Fill(double* out, int count, int stride);

  bool IsActive() const { return mActive; }
  bool IsReleasing() const { return mReleasePhase > 0.0; }
  bool IsSustaining() const { return mSustaining; }
  double Output() const { return mOutput; }

private:
  static constexpr double kMinStageMs = 4.0;

  void ComputeRates();
  // One sample of a timed stage: the curve at the phase times scale (the decay's value runs
  // from the peak down to the sustain level), and the phase advanced.
  static double Step(const float* curve, double& phase, double rate, double scale);
  static double DecayStep(const float* falling, double& phase, double rate, double sustain,
                          double peak);

  const float* mRising;
  const float* mFalling;

  double mSampleRate = 0.0;
  double mDelayMs = 0.0;
  double mAttackMs = 0.0;
  double mDecayMs = 0.0;
  double mSustainLevel = 0.0;
  double mReleaseMs = 0.0;

  double mFadePhase = 0.0, mFadeRate = 0.0, mFadeStartLevel = 0.0;
  double mDelayPhase = 0.0, mDelayRate = 0.0;
  double mAttackPhase = 0.0, mAttackRate = 0.0;
  double mDecayPhase = 0.0, mDecayRate = 0.0;
  double mRampPhase = 0.0, mRampRate = 0.0;
  double mReleasePhase = 0.0, mReleaseRate = 0.0, mReleaseStartLevel = 0.0;

  double mOutput = 0.0;
  double mPeak = 0.0;
  bool mActive = false;
  bool mSustaining = false;
};

inline double EnvelopeGenerator::Next() {
  if (!mActive) {
    mOutput = 0.0;
  } else if (mSustaining) {
    // Held: nothing to do until release or retrigger.
  } else if (mFadePhase > 0.0) {
    mOutput = Step(mFalling, mFadePhase, mFadeRate, mFadeStartLevel);
  } else if (mDelayPhase > 0.0) {
    mOutput = 0.0;
    mDelayPhase -= mDelayRate;
  } else if (mAttackPhase > 0.0) {
    mOutput = Step(mRising, mAttackPhase, mAttackRate, mPeak);
  } else if (mDecayPhase > 0.0) {
    mOutput = DecayStep(mFalling, mDecayPhase, mDecayRate, mSustainLevel, mPeak);
  } else if (mRampPhase > 0.0) {
    mOutput = Step(mRising, mRampPhase, mRampRate, mPeak) * mSustainLevel;
  } else if (mReleasePhase > 0.0) {
    mOutput = Step(mFalling, mReleasePhase, mReleaseRate, mReleaseStartLevel);
    if (mReleasePhase <= 0.0) {
      mOutput = 0.0;
      mSustaining = false;
      mActive = false;
    }
  } else if (mSustainLevel > 0.0) {
    mOutput = mPeak * mSustainLevel;
    mSustaining = true;
  } else {
    mOutput = 0.0;
    mActive = false;
  }
  return mOutput;
}

inline double EnvelopeGenerator::Step(const float* curve, double& phase, double rate,
                                      double scale) {
  const double value = curve[EnvelopeCurve::Index(phase)] * scale;
  phase -= rate;
  return value;
}

inline double EnvelopeGenerator::DecayStep(const float* falling, double& phase, double rate,
                                           double sustain, double peak) {
  const double t = falling[EnvelopeCurve::Index(phase)];
  phase -= rate;
  return (t + (1.0 - t) * sustain) * peak;
}

inline void EnvelopeGenerator::Fill(double* out, int count, int stride) {
  int n = 0;
  // The long timed stages run in loops of their own, on local copies the stores to out cannot
  // disturb: while one of them runs, no row of Next above it can apply (the earlier phases only
  // fall and the flags stay as they are).
  if (mActive && !mSustaining && mFadePhase <= 0.0 && mDelayPhase <= 0.0) {
    double value = mOutput;
    if (mAttackPhase > 0.0) {
      double phase = mAttackPhase;
      const double rate = mAttackRate, peak = mPeak;
      const float* rising = mRising;
      for (; n < count && phase > 0.0; ++n)
        out[n * stride] = value = Step(rising, phase, rate, peak);
      mAttackPhase = phase;
    }
    if (mAttackPhase <= 0.0 && mDecayPhase > 0.0) {
      double phase = mDecayPhase;
      const double rate = mDecayRate, sustain = mSustainLevel, peak = mPeak;
      const float* falling = mFalling;
      for (; n < count && phase > 0.0; ++n) {
        out[n * stride] = value = DecayStep(falling, phase, rate, sustain, peak);
      }
      mDecayPhase = phase;
    }
    if (mAttackPhase <= 0.0 && mDecayPhase <= 0.0 && mRampPhase <= 0.0 && mReleasePhase > 0.0) {
      double phase = mReleasePhase;
      const double rate = mReleaseRate, start = mReleaseStartLevel;
      const float* falling = mFalling;
      for (; n < count && phase > 0.0; ++n) {
        value = Step(falling, phase, rate, start);
        if (phase <= 0.0) value = 0.0;
        out[n * stride] = value;
      }
      mReleasePhase = phase;
      if (phase <= 0.0) {
        mSustaining = false;
        mActive = false;
      }
    }
    mOutput = value;
  }
  for (; n < count; ++n) out[n * stride] = Next();
}

}  // namespace zelk::engine
