/*
 * Plays random phrases into one plug-in instance and stops at the first failure. Run alternates
 * Phrase, which queues MIDI and moves parameters, with ReleaseAndListen, which lets go of all keys
 * and waits for silence. Both send their audio through Render, which delivers the queued MIDI,
 * checks the samples and advances mFrames, the clock that the durations here are measured against.
 * Random choices come from mRandom, seeded by the options, so the order of draws is part of what a
 * seed means.
 */
#include "tests/realtime/SoakRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "synth/ParamTable.h"
#include "synth/SynthPlug.h"
#include "tests/support/AudioBounds.h"
#include "tests/realtime/DenormalWatch.h"

using zelk::engine::Voice;

namespace zelk {

namespace {

// Controllers the engine maps to parameters, applies sample-accurately or acts on.
constexpr uint8_t kControllers[] = {
    1,   3,   5,   7,   8,   9,   12,  13,  14,  15,  20,  21,  22,  23,  24,  25,  26,  27, 28, 29,
    30,  31,  71,  72,  73,  74,  75,  76,  77,  78,  79,  85,  86,  87,  88,  89,  90,  92, 93, 95,
    102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119};

// The output release reaches 6 s, and a retriggered envelope first fades for 4 ms.
constexpr double kReleaseSecondsAtFull = 6.0;
// Time allowed after the release for the effect, drive and high-pass tails.
constexpr double kTailSeconds = 0.5;
// What "died away" means: -80 dB.
constexpr double kSilence = 1e-4;
// How long a phaser at full feedback may go on ringing after that.
constexpr double kLongestRingSeconds = 10.0;

}  // namespace

// The buffers hold two blocks because Phrase sometimes renders twice the announced size.
SoakRun::SoakRun(const SoakOptions& options)
    : mOptions(options),
      mRandom(options.seed),
      mLeft(2 * static_cast<std::size_t>(options.blockSize)),
      mRight(mLeft.size()),
      mFloatLeft(mLeft.size()),
      mFloatRight(mLeft.size()) {}

SoakRun::~SoakRun() = default;

double SoakRun::Elapsed() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
}

double SoakRun::AudioSeconds() const { return static_cast<double>(mFrames) / mOptions.sampleRate; }

// Keeps the first failure only, since later ones may just follow from it. Render reports a bad
// sample before it advances mFrames, so the time given is then the start of the faulty block.
void SoakRun::Fail(const std::string& what) {
  if (!mReport.failure.empty()) return;
  char where[64];
  std::snprintf(where, sizeof where, " (at %.3f s of audio)", AudioSeconds());
  mReport.failure = what + where;
}

SoakReport SoakRun::Run() {
  mStart = std::chrono::steady_clock::now();
  mInstance = std::make_unique<InProcessEffect>(mHost.Callback());
  mInstance->Start(mOptions.sampleRate, mOptions.blockSize);
  for (int phrase = 0; mReport.failure.empty() && AudioSeconds() < mOptions.audioSeconds;
       ++phrase) {
    Phrase();
    // Listens after phrases 4, 9, 14 and so on, counted from 0; the check after the loop covers
    // whatever was played since.
    if (phrase % 5 == 4) ReleaseAndListen();
  }
  if (mReport.failure.empty()) ReleaseAndListen();
  // The instance is closed before the clock is read, so wallSeconds includes starting and closing
  // it.
  mInstance.reset();
  mReport.audioSeconds = AudioSeconds();
  mReport.wallSeconds = Elapsed();
  return mReport;
}

// A count of numParams moves each parameter once, in order; a smaller count draws indices at
// random and may hit the same one twice.
void SoakRun::AutomateSome(int count) {
  AEffect* effect = mInstance->Effect();
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < count; ++i) {
    const int index =
        count >= effect->numParams ? i : static_cast<int>(mRandom() % effect->numParams);
    effect->setParameter(effect, index, unit(mRandom));
    ++mReport.automations;
  }
}

void SoakRun::Phrase() {
  AEffect* effect = mInstance->Effect();
  switch (mRandom() % 10) {
    case 0:
      // This program change waits in mMidi for the phrase's first block, ahead of its notes, while
      // the dispatcher call in the next case is made at once.
      mMidi.Add(0, 0xC0, static_cast<uint8_t>(mRandom() % 100), 0);
      ++mReport.programChanges;
      break;
    case 1:
      mInstance->Dispatch(effSetProgram, 0, static_cast<intptr_t>(mRandom() % 100));
      ++mReport.programChanges;
      break;
    default:
      break;
  }
  AutomateSome(mRandom() % 4 == 0 ? effect->numParams : 1 + static_cast<int>(mRandom() % 12));
  if (mRandom() % 6 == 0) mHost.time.tempo = 60.0 + mRandom() % 120;

  // One parameter swept over the phrase, as a drawn automation curve.
  const int swept = static_cast<int>(mRandom() % effect->numParams);
  const float from = std::uniform_real_distribution<float>(0.0f, 1.0f)(mRandom);
  const float to = std::uniform_real_distribution<float>(0.0f, 1.0f)(mRandom);
  // From 0.5 s to just under 4 s, in steps of a millisecond.
  const double length = 0.5 + (mRandom() % 3500) / 1000.0;
  const int64_t end = mFrames + static_cast<int64_t>(length * mOptions.sampleRate);
  const int64_t start = mFrames;
  const bool transportStops = mRandom() % 20 == 0;
  while (mFrames < end && mReport.failure.empty()) {
    int frames = mOptions.blockSize;
    const uint32_t shape = mRandom() % 16;
    if (shape == 0) frames = 1 + static_cast<int>(mRandom() % mOptions.blockSize);
    if (shape == 1) frames = 2 * mOptions.blockSize;  // longer than announced
    const float t = static_cast<float>(mFrames - start) / static_cast<float>(end - start);
    // The value is taken at the block's first frame: a sweep from 0.2 to 0.6 sets 0.4 halfway
    // through. The last block starts before the end, so the sweep stops short of its target.
    effect->setParameter(effect, swept, from + (to - from) * t);
    ++mReport.automations;
    AddPlayingEvents(frames);
    // Render moves samplePos on, so the old value is kept to be put back while the transport
    // stands still. mFrames goes on regardless, and the phrase still ends.
    const double position = mHost.time.samplePos;
    if (!Render(frames)) return;
    // A stopped transport repeats its position.
    if (transportStops && mFrames > end - 4 * mOptions.blockSize) mHost.time.samplePos = position;
  }
}

void SoakRun::AddPlayingEvents(int frames) {
  // Hosts deliver a block's events in time order, so a key is never released before it is
  // pressed: the offsets are drawn first and used in order.
  int32_t offsets[4];
  // At most three events, which offsets has room for.
  const int events = static_cast<int>(mRandom() % 4);
  for (int i = 0; i < events; ++i)
    offsets[i] = static_cast<int32_t>(mRandom() % static_cast<uint32_t>(frames));
  std::sort(offsets, offsets + events);
  const auto value = [&] { return static_cast<uint8_t>(mRandom() % 128); };
  for (int i = 0; i < events; ++i) {
    const int32_t offset = offsets[i];
    switch (mRandom() % 12) {
      case 0:
      case 1:
      case 2: {
        const auto key = static_cast<uint8_t>(24 + mRandom() % 80);
        // The velocity starts at 1 because a note-on with velocity 0 means note-off.
        mMidi.Add(offset, 0x90, key, static_cast<uint8_t>(1 + mRandom() % 127));
        // A key pressed twice is listed twice, and each note-off removes one entry, so
        // ReleaseAndListen sends an off for every press still open.
        mHeld.push_back(key);
        ++mReport.notes;
        break;
      }
      case 3:
      case 4:
        if (!mHeld.empty()) {
          const std::size_t which = mRandom() % mHeld.size();
          mMidi.Add(offset, 0x80, mHeld[which], 0);
          mHeld.erase(mHeld.begin() + static_cast<std::ptrdiff_t>(which));
        }
        break;
      case 5:
      case 6:
        mMidi.Add(offset, 0xE0, value(), value());
        break;
      case 7:
        mMidi.Add(offset, 0xB0, 1, value());
        break;
      case 8:
        mPedal = !mPedal;
        // Controller 64 is absent from kControllers, so mPedal always matches the last pedal
        // message queued here.
        mMidi.Add(offset, 0xB0, 64, mPedal ? 127 : 0);
        break;
      default:
        mMidi.Add(offset, 0xB0, kControllers[mRandom() % std::size(kControllers)], value());
        break;
    }
  }
}

void SoakRun::FailSample(const char* kind, int index, int frames, double value) {
  char what[128];
  std::snprintf(what, sizeof what, "%s sample %d of a %d-frame block is %.17g", kind, index, frames,
                value);
  Fail(what);
}

// Returns false once the run has failed, and callers must then stop. One block in eight goes
// through the float callback; its samples are checked as floats, then widened into mLeft and
// mRight so that the peak is measured in one place.
bool SoakRun::Render(int frames, bool watchDenormals) {
  AEffect* effect = mInstance->Effect();
  if (mMidi.Count() > 0) mInstance->Dispatch(effProcessEvents, 0, 0, mMidi.Events());
  mMidi.Clear();
  const uint32_t callback = mRandom() % 8;
  const double* left = mLeft.data();
  const double* right = mRight.data();
  if (callback == 0) {
    float* outputs[2] = {mFloatLeft.data(), mFloatRight.data()};
    // Cleared right before the callback and read right after it, so that arithmetic done by the
    // test itself does not count.
    DenormalWatch::Clear();
    effect->processReplacing(effect, nullptr, outputs, frames);
    mBlockDenormal = DenormalWatch::Seen();
    for (const float* channel : {mFloatLeft.data(), mFloatRight.data()}) {
      const int bad = FirstSampleOutOfBounds(channel, frames);
      if (bad >= 0) FailSample("float", bad, frames, channel[bad]);
    }
    for (int i = 0; i < frames; ++i) {
      mLeft[i] = mFloatLeft[i];
      mRight[i] = mFloatRight[i];
    }
  } else {
    double* outputs[2] = {mLeft.data(), mRight.data()};
    DenormalWatch::Clear();
    effect->processDoubleReplacing(effect, nullptr, outputs, frames);
    mBlockDenormal = DenormalWatch::Seen();
  }
  mBlockPeak = 0.0;
  for (const double* channel : {left, right}) {
    if (callback != 0) {
      const int bad = FirstSampleOutOfBounds(channel, frames);
      if (bad >= 0) FailSample("double", bad, frames, channel[bad]);
    }
    for (int i = 0; i < frames; ++i) mBlockPeak = std::max(mBlockPeak, std::fabs(channel[i]));
  }
  // Counted only on request: subnormal numbers while notes play or fade are not held against the
  // plug-in.
  if (watchDenormals && mBlockDenormal) ++mReport.denormalBlocks;
  mReport.peak = std::max(mReport.peak, mBlockPeak);
  ++mReport.blocks;
  mFrames += frames;
  mHost.time.samplePos += frames;
  if (Elapsed() > mOptions.wallSeconds) {
    char what[96];
    std::snprintf(what, sizeof what, "the wall-time limit of %.0f s ran out", mOptions.wallSeconds);
    Fail(what);
  }
  return mReport.failure.empty();
}

// Checks in stages: the voices must end within the release time, the output must then fall below
// kSilence, and a further second of silence must compute without subnormal numbers. Each stage
// renders whole blocks, so it may overrun its mark by part of one.
void SoakRun::ReleaseAndListen() {
  for (uint8_t key : mHeld) mMidi.Add(0, 0x80, key, 0);
  mHeld.clear();
  // The pedal goes up as well, or it could hold the released notes and the voice check would fail.
  mMidi.Add(0, 0xB0, 64, 0);
  mPedal = false;
  ++mReport.releaseChecks;

  // Read after the phrases have moved the parameter, so it fits the current sound. A value of 0.5
  // gives 3 s: voices must be gone after 3.004 s, and the tail has until 3.504 s. Near zero, the 4
  // ms floor applies.
  const double release = std::max(
      mInstance->Plug().ParamAt(kParamOutputRelease)->Value() * kReleaseSecondsAtFull, 0.004);
  const auto framesFor = [&](double seconds) {
    return static_cast<int64_t>(seconds * mOptions.sampleRate);
  };
  const int64_t released = mFrames + framesFor(release + 0.004);
  const int64_t quietFrom = mFrames + framesFor(release + 0.004 + kTailSeconds);
  while (mFrames < released) {
    if (!Render(mOptions.blockSize)) return;
  }
  int sounding = 0;
  for (const Voice& voice : mInstance->Plug().Engine().State().voices) sounding += voice.IsActive();
  if (sounding > 0) {
    char what[128];
    std::snprintf(what, sizeof what, "%d voices still sound %.3f s after all notes were released",
                  sounding, release + 0.004);
    Fail(what);
    return;
  }
  while (mFrames < quietFrom) {
    if (!Render(mOptions.blockSize)) return;
  }
  // A resonant effect may ring on for a while; what must not happen is an output that stays.
  const int64_t ringEnd = mFrames + framesFor(kLongestRingSeconds);
  double loudest = 0.0;
  // Listens in windows of 0.25 s, each with a fresh peak, and stops at the first quiet one or when
  // the ring time is up. One loud moment early on therefore does not fail the check, and
  // loudestTail receives only the last window's peak.
  do {
    loudest = 0.0;
    const int64_t windowEnd = mFrames + framesFor(0.25);
    while (mFrames < windowEnd) {
      if (!Render(mOptions.blockSize)) return;
      loudest = std::max(loudest, mBlockPeak);
    }
  } while (loudest > kSilence && mFrames < ringEnd);
  mReport.loudestTail = std::max(mReport.loudestTail, loudest);
  if (loudest > kSilence) {
    char what[128];
    std::snprintf(what, sizeof what,
                  "the output still reaches %g %.2f s after all notes were released", loudest,
                  release + 0.004 + kTailSeconds + kLongestRingSeconds);
    Fail(what);
    return;
  }
  const int64_t silenceEnd = mFrames + framesFor(1.0);
  while (mFrames < silenceEnd) {
    if (!Render(mOptions.blockSize, true)) return;
  }
  // Where DenormalWatch is not supported, Seen returns false, the count stays 0 and this check has
  // no effect.
  if (mReport.denormalBlocks > 0)
    Fail("silence after all notes off computes with subnormal numbers");
}

}  // namespace zelk
