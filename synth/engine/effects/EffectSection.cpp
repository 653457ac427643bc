/*
 * Runs the phaser or the chorus in place on a stereo block, chosen by the sign of the smoothed
 * level: negative for the phaser, positive for the chorus, zero for neither. Apply sets targets,
 * and the block loops step the smoothers towards them.
 */
#include "synth/engine/effects/EffectSection.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

namespace {

constexpr int kStepInterval = 8;
constexpr double kEngageLevel = 0.0036;

}  // namespace

void EffectSection::Prepare(double sampleRate) {
  if (!(sampleRate > 0.0)) return;
  mSampleRate = sampleRate;
  mPhaser.Prepare(sampleRate);
  mChorus.Prepare(sampleRate);
}

void EffectSection::Reset() {
  mPhaser.Reset();
  mChorus.Reset();
}

void EffectSection::Apply(const EffectSettings& settings) {
  mPhaser.SetLfoRate(10.0 * settings.rate);
  mChorus.SetRate(0.05 * settings.rate);
  mChorus.SetSpread(settings.chorusSpread);
  mPhaser.SetFrequency(1, settings.phaserFrequency1);
  mPhaser.SetFrequency(2, settings.phaserFrequency2);
  mPhaser.SetFrequency(3, settings.phaserFrequency3);
  mDepth.SetTarget(settings.depth);
  mPhaser.SetFeedback(0.5 + 0.5 * settings.phaserFeedback);
  mStereo = settings.stereo >= 0.5;
  mPhaser.SetStereo(mStereo);
  mChorus.SetStereo(mStereo);
  mDelay.SetTarget(100.0 * settings.chorusDelay);

  const double q = settings.level;
  const double m = mLevel.current;
  // Going from -0.3 to 0.4 changes effect, so the level jumps and both effects are cleared instead
  // of gliding through zero.
  const bool crossing = (q > 0.0 && m < 0.0) || (q < 0.0 && m > 0.0);
  if (q != 0.0 && !crossing) {
    // At exactly zero neither loop runs, so the level would never be stepped; a tiny start with
    // the target's sign gets it moving.
    if (m == 0.0) mLevel.current = std::copysign(kEngageLevel, q);
    mLevel.SetTarget(q);
  } else {
    mLevel.Jump(q);
    Reset();
  }
}

void EffectSection::ProcessBlock(double* left, double* right, int frames) {
  if (mLevel.current < 0.0)
    RunPhaser(left, right, frames);
  else if (mLevel.current > 0.0)
    RunChorus(left, right, frames);
}

void EffectSection::RunPhaser(double* left, double* right, int frames) {
  mPhaser.SetLevel(std::fabs(mLevel.current));
  mPhaser.SetDepth(mDepth.current);
  if (!mLevel.moving && !mDepth.moving) {
    mPhaser.ProcessBlock(left, right, frames);
    return;
  }
  // Smoothers advance once per slice of 8 frames; a block of 20 runs as 8, 8 and 4.
  for (int pos = 0; pos < frames; pos += kStepInterval) {
    if (mLevel.moving) {
      mLevel.Step();
      mPhaser.SetLevel(std::fabs(mLevel.current));
    }
    if (mDepth.moving) {
      mDepth.Step();
      mPhaser.SetDepth(mDepth.current);
    }
    mPhaser.ProcessBlock(left + pos, right + pos, std::min(kStepInterval, frames - pos));
  }
}

void EffectSection::RunChorus(double* left, double* right, int frames) {
  mChorus.SetLevel(mLevel.current);
  mChorus.SetDepth(mDepth.current);
  mChorus.SetDelay(mDelay.current);
  // The delay counts only here; the phaser loop neither tests nor steps it.
  if (!mLevel.moving && !mDepth.moving && !mDelay.moving) {
    mChorus.ProcessBlock(left, right, frames);
    return;
  }
  for (int pos = 0; pos < frames; pos += kStepInterval) {
    if (mLevel.moving) {
      mLevel.Step();
      mChorus.SetLevel(mLevel.current);
    }
    if (mDepth.moving) {
      mDepth.Step();
      mChorus.SetDepth(mDepth.current);
    }
    if (mDelay.moving) {
      mDelay.Step();
      mChorus.SetDelay(mDelay.current);
    }
    mChorus.ProcessBlock(left + pos, right + pos, std::min(kStepInterval, frames - pos));
  }
}

}  // namespace zelk::engine
