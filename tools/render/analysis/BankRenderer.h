#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/render/analysis/BankPhrase.h"
#include "tools/render/analysis/SoundBuffer.h"
#include "tools/render/host/BlockLoop.h"
#include "tools/render/host/EventSchedule.h"
#include "tools/render/host/HostCallback.h"
#include "tools/render/host/TempoMap.h"
#include "tools/render/host/VstPlugin.h"

namespace zelk::render {

// Plays one phrase through the programs of a plug-in into memory. Every program is rendered by
// an instance of its own, created for it, so each is heard as a new instance would play it:
// nothing of the program before (oscillator and LFO phases, effect memories) carries over. An
// instance made at the start keeps the library loaded and answers the program names.
class BankRenderer {
public:
  // Throws HostError when the plug-in cannot be loaded. tailSeconds: the longest time rendered
  // after the music (less when the sound has died away). phrase must outlive this object.
  BankRenderer(const std::string& pluginPath, double sampleRate, int32_t blockSize,
               const BankPhrase& phrase, double tailSeconds);

  const std::vector<std::string>& ProgramNames() const { return mNames; }

  // Renders the phrase through the program. A render the progress callback stops is returned
  // as far as it got, with interrupted set.
  SoundBuffer Render(int32_t program, bool& interrupted,
                     const BlockLoop::Progress& progress = {}) const;

  // Renders each of the programs on up to threads threads at once and hands every render to
  // work on the thread that made it, in no particular order; work must be safe to run on
  // several threads. Stops early once keepGoing (asked between blocks) returns false, and
  // returns whether every program was done. The first exception thrown by a render or by work
  // ends the run and is thrown again here.
  bool RenderEach(const std::vector<int32_t>& programs, int threads,
                  const std::function<void(int32_t program, const SoundBuffer& sound)>& work,
                  const std::function<bool()>& keepGoing) const;

  const BankPhrase& Phrase() const { return mPhrase; }
  int64_t MusicFrames() const { return mSchedule.EndFrame(); }
  double SampleRate() const { return mSampleRate; }

private:
  std::string mPath;
  double mSampleRate;
  int32_t mBlockSize;
  const BankPhrase& mPhrase;
  TempoMap mTempo;
  EventSchedule mSchedule;
  double mTailSeconds;
  HostCallback mHost;
  VstPlugin mFirst;
  std::vector<std::string> mNames;
};

}  // namespace zelk::render
