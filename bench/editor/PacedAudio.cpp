/*
 * Plays blocks on the calling thread until mStop is seen, each at a deadline counted from one
 * start time. Every call is booked under the phase read just before it, even if the phase changes
 * meanwhile.
 */
#include "bench/editor/PacedAudio.h"

#include <cmath>

#include "bench/editor/BenchPlan.h"
#include "bench/editor/MonotonicClock.h"
#include "bench/editor/ThreadCounters.h"

namespace zelk {

PacedAudio::PacedAudio(AEffect* effect, PhaseRecord& record, const std::atomic<int>& phase)
    : mEffect(effect),
      mRecord(record),
      mPhase(phase),
      mChannels(effect->numOutputs, std::vector<float>(BenchPlan::kBlockFrames)) {
  // These pointers hold as long as the channel buffers are not resized.
  for (auto& channel : mChannels) mOutputs.push_back(channel.data());
}

void PacedAudio::Run() {
  using BenchPlan::BlockStartNs;
  const ThreadCounters counters;
  const int64_t start = MonotonicClock::NowNs();
  int64_t k = 0;
  while (!mStop.load(std::memory_order_relaxed)) {
    const int64_t deadline = start + BlockStartNs(k);
    MonotonicClock::SleepUntil(deadline);
    const int phase = mPhase.load(std::memory_order_relaxed);
    const ThreadCounters::Sample before = counters.Before();
    const int64_t called = MonotonicClock::NowNs();
    mEffect->processReplacing(mEffect, nullptr, mOutputs.data(), BenchPlan::kBlockFrames);
    const int64_t returned = MonotonicClock::NowNs();
    const ThreadCounters::Sample after = counters.After();
    // The budget ends at the next block's start, so waking late uses it up too: 1 ms late plus a 2
    // ms call exceeds the 2.9 ms block.
    const int64_t next = start + BlockStartNs(k + 1);
    mRecord.AddBlock(phase, called - deadline, returned - called, returned >= next);
    if (counters.Has(ThreadCounters::kCpuNs)) {
      ThreadCounters::Sample used;
      for (int c = 0; c < ThreadCounters::kCounterCount; ++c) {
        used.value[c] = after.value[c] - before.value[c];
      }
      mRecord.AddCounters(phase, returned - called, counters, used);
    }
    for (float s : mChannels[0]) mPeak = std::fmax(mPeak, std::fabs(s));
    // Blocks whose start has already passed are skipped: if block 0 returns at 7 ms, block 3 at
    // about 8.7 ms is next.
    ++k;
    while (start + BlockStartNs(k) < returned) ++k;
  }
}

}  // namespace zelk
