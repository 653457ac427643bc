#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/editor/BenchPlan.h"
#include "bench/editor/ThreadCounters.h"

namespace zelk {

// The measurements of one run: the process calls (from the audio thread) and the host's
// effEditIdle calls (from the UI thread), each summed up in the phase in force when it
// started, and the effEditOpen and effEditClose calls. Read once both threads are done.
class PhaseRecord {
public:
  struct Calls {
    int count = 0;
    int64_t worstNs = 0;
    int64_t totalNs = 0;
    double MeanNs() const { return count > 0 ? static_cast<double>(totalNs) / count : 0.0; }
  };

  // Audio thread; allocates nothing. lateNs: how long after its deadline the call began.
  void AddBlock(int phase, int64_t lateNs, int64_t callNs, bool overBudget);
  // Audio thread, where ThreadCounters are available, after the call's AddBlock: what the
  // thread used during it (the plug-in's CPU time, its page faults, whether it waited for
  // something, whether the machine preempted or moved it).
  void AddCounters(int phase, int64_t callNs, const ThreadCounters& counters,
                   const ThreadCounters::Sample& used);
  // UI thread.
  void AddIdle(int phase, int64_t callNs);
  void SetOpenNs(int64_t ns) { mOpenNs = ns; }
  void SetCloseNs(int64_t ns) { mCloseNs = ns; }

  const Calls& Blocks(int phase) const { return mBlocks[phase]; }
  int OverBudget(int phase) const { return mOverBudget[phase]; }
  // In every phase from opening on, the worst process call is at most kGoalRatio times the
  // worst of the closed phase, and no block is over budget.
  bool GoalMet() const;
  // The table, one line of the editor's open and close calls, and the goal check.
  void Print(std::FILE* out, const std::string& title) const;

private:
  bool Met(int phase) const;

  Calls mBlocks[BenchPlan::kPhaseCount];
  int mOverBudget[BenchPlan::kPhaseCount] = {};
  // Over budget though the call itself fit: the audio thread woke too late to make it.
  int mLateOverBudget[BenchPlan::kPhaseCount] = {};
  int64_t mWorstLateNs[BenchPlan::kPhaseCount] = {};
  void PrintCounters(std::FILE* out) const;
  int64_t Percentile(int phase, double fraction) const;

  using Counter = ThreadCounters::Counter;
  static constexpr int kCounters = ThreadCounters::kCounterCount;
  // Per phase and counter: the calls in which it moved, its total and its largest step.
  struct Used {
    int calls[kCounters] = {};
    int64_t total[kCounters] = {};
    int64_t worst[kCounters] = {};
  };
  Used mUsed[BenchPlan::kPhaseCount];
  bool mHas[kCounters] = {};
  bool mUsage = false;
  // The CPU time of the phase's longest call (by the clock on the wall).
  int64_t mLongestCallNs[BenchPlan::kPhaseCount] = {};
  int64_t mLongestCallCpuNs[BenchPlan::kPhaseCount] = {};
  // Every call's CPU time, for the distribution; room for each phase's blocks is made before
  // the audio thread starts.
  static constexpr int kCpuRoom = 4096;
  static_assert(*std::max_element(BenchPlan::kPhaseMs,
                                  BenchPlan::kPhaseMs + BenchPlan::kPhaseCount) *
                    int64_t{1000000} / BenchPlan::kBlockNs <
                kCpuRoom);
  int64_t mCpuNs[BenchPlan::kPhaseCount][kCpuRoom] = {};
  int mCpuCount[BenchPlan::kPhaseCount] = {};
  Calls mIdle[BenchPlan::kPhaseCount];
  int64_t mOpenNs = 0;
  int64_t mCloseNs = 0;
};

}  // namespace zelk
