/*
 * Sets up the envelope's stages and switches between them; the samples themselves are produced by
 * Next and Fill. Times become phase steps per sample, triggering arms the phases of the stages to
 * be played, and the sample code works through them in a fixed order. A step of 0 means that the
 * stage is left out.
 */
#include "synth/engine/modulation/EnvelopeGenerator.h"

#include <algorithm>

namespace zelk::engine {

EnvelopeGenerator::EnvelopeGenerator()
    : mRising(EnvelopeCurve::Shared().Rising()), mFalling(EnvelopeCurve::Shared().Falling()) {
  Prepare(44100.0);
}

void EnvelopeGenerator::Prepare(double sampleRate) {
  mSampleRate = sampleRate;
  // The step for a fade of 4 ms: at 44100 Hz it lasts about 176 samples.
  mFadeRate = 1.0 / (sampleRate * 0.004);
  Reset();
  ComputeRates();
}

void EnvelopeGenerator::Reset() {
  mActive = false;
  mSustaining = false;
  mFadePhase = mDelayPhase = mAttackPhase = mDecayPhase = mRampPhase = mReleasePhase = 0.0;
  mFadeStartLevel = mReleaseStartLevel = 0.0;
  mOutput = 0.0;
  mPeak = 0.0;
}

// Phases already under way are kept, so a running stage continues from where it is at its new
// speed.
void EnvelopeGenerator::SetTimes(double delayMs, double attackMs, double decayMs,
                                 double sustainLevel, double releaseMs) {
  mDelayMs = delayMs;
  mAttackMs = attackMs;
  mDecayMs = decayMs;
  mSustainLevel = sustainLevel;
  mReleaseMs = releaseMs;
  ComputeRates();
}

void EnvelopeGenerator::SetSustain(double sustainLevel) {
  SetTimes(mDelayMs, mAttackMs, mDecayMs, sustainLevel, mReleaseMs);
}

void EnvelopeGenerator::ComputeRates() {
  const double samplesPerMs = mSampleRate * 0.001;
  mDelayRate = mDelayMs <= 0.0 ? 0.0 : 1.0 / (samplesPerMs * std::max(mDelayMs, kMinStageMs));
  // If either time is set, both stages run, and a zero one gets the minimum length. At 44100 Hz, a
  // 10 ms attack steps by 1/441.
  if (mAttackMs != 0.0 || mDecayMs != 0.0) {
    mAttackRate = 1.0 / (samplesPerMs * std::max(mAttackMs, kMinStageMs));
    mDecayRate = 1.0 / (samplesPerMs * std::max(mDecayMs, kMinStageMs));
    mRampRate = 0.0;
  } else {
    // No attack and no decay: a short ramp straight to the sustain level avoids a click.
    mAttackRate = mDecayRate = 0.0;
    mRampRate = mSustainLevel != 0.0 ? 1.0 / (samplesPerMs * kMinStageMs) : 0.0;
  }
  mReleaseRate = 1.0 / (samplesPerMs * std::max(mReleaseMs, kMinStageMs));
  // A held envelope no longer recalculates its output, so a new sustain level has to be applied
  // here: with peak 0.8, a sustain of 0.25 gives 0.2 at once.
  if (mSustaining) mOutput = mPeak * mSustainLevel;
}

void EnvelopeGenerator::Trigger(double peak) {
  mPeak = peak;
  Retrigger();
}

void EnvelopeGenerator::Retrigger() {
  mActive = true;
  mSustaining = false;
  mDelayPhase = mDelayRate > 0.0 ? 1.0 : 0.0;
  mAttackPhase = mAttackRate > 0.0 ? 1.0 : 0.0;
  mDecayPhase = mDecayRate > 0.0 ? 1.0 : 0.0;
  mRampPhase = mRampRate > 0.0 ? 1.0 : 0.0;
  mReleasePhase = 0.0;
  mReleaseStartLevel = 0.0;
  // Fade out whatever is still sounding before the new attack starts.
  mFadeStartLevel = mOutput;
  mFadePhase = mOutput > 0.0 ? 1.0 : 0.0;
}

// The earlier stages are cleared because they would be played ahead of the release. It starts from
// the current output, so releasing in mid-attack does not jump to the peak.
void EnvelopeGenerator::Release() {
  mFadePhase = mDelayPhase = mAttackPhase = mDecayPhase = mRampPhase = 0.0;
  mFadeStartLevel = 0.0;
  mPeak = 0.0;
  mSustaining = false;
  mReleaseStartLevel = mOutput;
  if (mReleaseRate > 0.0 && mOutput > 0.0) {
    mReleasePhase = 1.0;
  } else {
    // Nothing is sounding: end now instead of running a silent release.
    mReleasePhase = 0.0;
    mActive = false;
  }
}

// Cuts to zero without a release. With the output at 0, the next trigger needs no fade.
void EnvelopeGenerator::Kill() {
  mOutput = 0.0;
  mActive = false;
  mSustaining = false;
  mFadePhase = mDelayPhase = mAttackPhase = mDecayPhase = mRampPhase = mReleasePhase = 0.0;
  mFadeStartLevel = mReleaseStartLevel = 0.0;
  mPeak = 0.0;
}

}  // namespace zelk::engine
