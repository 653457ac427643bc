#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/InProcessEffect.h"
#include "tests/support/TestHost.h"
#include "tests/support/MidiList.h"

namespace zelk {

struct SoakOptions {
  double audioSeconds = 120.0;
  // The run fails when rendering takes longer than this.
  double wallSeconds = 600.0;
  uint32_t seed = 1;
  float sampleRate = 44100.0f;
  int blockSize = 512;
};

struct SoakReport {
  double audioSeconds = 0.0;
  double wallSeconds = 0.0;
  long blocks = 0;
  long notes = 0;
  long automations = 0;
  long programChanges = 0;
  long releaseChecks = 0;
  double peak = 0.0;
  // The loudest sample in the last quarter second listened to after all notes off, once every
  // voice's release time and the effect tails had passed.
  double loudestTail = 0.0;
  // Blocks of silence after all notes off in which an operation met a subnormal number.
  long denormalBlocks = 0;
  std::string failure;  // empty when every check held
};

// Renders a long stretch of audio offline through the AEffect of one in-process instance:
// random notes, controllers (mapped ones, sample-accurate ones, sustain, modulation wheel),
// pitch bend, program changes and automation of every parameter, in blocks of varying length
// through all three process callbacks. Every sample must be finite and within the limiter's
// ceiling. Every few phrases all notes are released: once the release time has passed every
// voice must be silent, the output must die away (a resonant effect may ring for seconds), and
// a second of silence must not compute with subnormal numbers (the cause of a denormal
// slowdown, caught as it happens rather than by timing a loaded machine).
class SoakRun {
public:
  explicit SoakRun(const SoakOptions& options);
  ~SoakRun();

  SoakReport Run();

private:
  void Phrase();
  void ReleaseAndListen();
  void AutomateSome(int count);
  void AddPlayingEvents(int frames);
  // Renders one host block, checks it and advances the host's clock; false once the run ends.
  bool Render(int frames, bool watchDenormals = false);
  void Fail(const std::string& what);
  void FailSample(const char* kind, int index, int frames, double value);
  double Elapsed() const;
  double AudioSeconds() const;

  SoakOptions mOptions;
  SoakReport mReport;
  std::mt19937 mRandom;
  TestHost mHost{TestHost::Mode::kLean};
  std::unique_ptr<InProcessEffect> mInstance;
  MidiList mMidi;
  std::vector<uint8_t> mHeld;
  bool mPedal = false;
  int64_t mFrames = 0;
  std::vector<double> mLeft, mRight;
  std::vector<float> mFloatLeft, mFloatRight;
  double mBlockPeak = 0.0;
  bool mBlockDenormal = false;
  std::chrono::steady_clock::time_point mStart;
};

}  // namespace zelk
