#pragma once

#include <atomic>
#include <vector>

#include "bench/editor/PhaseRecord.h"
#include "plug/VstAbi.h"

namespace zelk {

// The host's audio thread: one processReplacing call per block, each started at its deadline
// (the first block's start plus k blocks of real time) and timed. A call that returns after
// the next deadline is over budget; the deadlines it overran are skipped, as a sound card that
// has underrun carries on with its next period.
class PacedAudio {
public:
  // The phase is read at the start of every block: the one it is recorded in.
  PacedAudio(AEffect* effect, PhaseRecord& record, const std::atomic<int>& phase);
  PacedAudio(const PacedAudio&) = delete;
  PacedAudio& operator=(const PacedAudio&) = delete;

  // On the audio thread, until Stop.
  void Run();
  void Stop() { mStop.store(true); }
  // The loudest output sample: zero means the workload measured nothing.
  float Peak() const { return mPeak; }

private:
  AEffect* mEffect;
  PhaseRecord& mRecord;
  const std::atomic<int>& mPhase;
  std::vector<std::vector<float>> mChannels;
  std::vector<float*> mOutputs;
  std::atomic<bool> mStop{false};
  float mPeak = 0.0f;
};

}  // namespace zelk
