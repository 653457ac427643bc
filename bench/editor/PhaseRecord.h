#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/editor/BenchPlan.h"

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
  // Audio thread, where ThreadUsage is available: the call's CPU time, and whether the thread
  // gave up the processor during it (the plug-in waited for something).
  void AddUsage(int phase, int64_t cpuNs, bool waited);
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
  int64_t mWorstCpuNs[BenchPlan::kPhaseCount] = {};
  int mWaited[BenchPlan::kPhaseCount] = {};
  bool mUsage = false;
  Calls mIdle[BenchPlan::kPhaseCount];
  int64_t mOpenNs = 0;
  int64_t mCloseNs = 0;
};

}  // namespace zelk
