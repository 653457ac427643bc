#pragma once

#include "synth/engine/effects/Chorus.h"
#include "synth/engine/core/ParamSmoother.h"
#include "synth/engine/effects/Phaser.h"

namespace zelk::engine {

// The values of the effect parameters, each in its own units.
struct EffectSettings {
  double rate;              // "effect rate" 0..1
  double depth;             // "effect depth" 0..1
  double phaserFeedback;    // 0..1
  double phaserFrequency1;  // Hz
  double phaserFrequency2;  // Hz
  double phaserFrequency3;  // Hz
  double chorusDelay;       // 0..1, tenths of a second
  double chorusSpread;      // 0..1
  double stereo;            // "effect stereo", on from 0.5
  double level;             // "effect level (phaser/dry/chorus)" -1..1
};

// One bipolar control picks the effect: below 0 the phaser, above 0 the chorus, at 0 neither.
// Level, depth and chorus delay glide in steps every 8 samples of the blocks they run in.
class EffectSection {
public:
  // Both effects take the rate (phaser feedback and chorus delay line cleared).
  void Prepare(double sampleRate);
  // Both effects start clean: phaser feedback and chorus delay line cleared.
  void Reset();

  // Re-applies every effect parameter. A level change across 0 (or to 0) jumps and restarts
  // both effects, so the other side starts clean; a first move off 0 engages at once.
  void Apply(const EffectSettings& settings);

  // Runs the effect the level selects over both channels in place; nothing at level 0.
  void ProcessBlock(double* left, double* right, int frames);

  bool Stereo() const { return mStereo; }
  ParamSmoother& Level() { return mLevel; }
  ParamSmoother& Depth() { return mDepth; }
  // Chorus delay in milliseconds (100 times the parameter).
  ParamSmoother& Delay() { return mDelay; }
  const Phaser& GetPhaser() const { return mPhaser; }
  const Chorus& GetChorus() const { return mChorus; }

private:
  void RunPhaser(double* left, double* right, int frames);
  void RunChorus(double* left, double* right, int frames);

  Phaser mPhaser;
  Chorus mChorus;
  ParamSmoother mLevel{0.0, 0.0036};
  ParamSmoother mDepth{0.8, 0.0018};
  ParamSmoother mDelay{35.0, 0.18};
  double mSampleRate = 44100.0;
  bool mStereo = true;
};

}  // namespace zelk::engine
