#include "bench/editor/PacedAudio.h"

#include <cmath>

#include "bench/editor/BenchPlan.h"
#include "bench/editor/MonotonicClock.h"

PacedAudio::PacedAudio(AEffect* effect, PhaseRecord& record, const std::atomic<int>& phase)
    : effect_(effect), record_(record), phase_(phase),
      channels_(effect->numOutputs, std::vector<float>(BenchPlan::kBlockFrames)) {
  for (auto& channel : channels_) outputs_.push_back(channel.data());
}

void PacedAudio::Run() {
  using BenchPlan::BlockStartNs;
  const int64_t start = MonotonicClock::NowNs();
  int64_t k = 0;
  while (!stop_.load(std::memory_order_relaxed)) {
    const int64_t deadline = start + BlockStartNs(k);
    MonotonicClock::SleepUntil(deadline);
    const int phase = phase_.load(std::memory_order_relaxed);
    const int64_t called = MonotonicClock::NowNs();
    effect_->processReplacing(effect_, nullptr, outputs_.data(), BenchPlan::kBlockFrames);
    const int64_t returned = MonotonicClock::NowNs();
    const int64_t next = start + BlockStartNs(k + 1);
    record_.AddBlock(phase, called - deadline, returned - called, returned >= next);
    for (float s : channels_[0]) peak_ = std::fmax(peak_, std::fabs(s));
    ++k;
    while (start + BlockStartNs(k) < returned) ++k;
  }
}
