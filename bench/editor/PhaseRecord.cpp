#include "bench/editor/PhaseRecord.h"

#include <algorithm>

namespace zelk {

namespace {

void Add(PhaseRecord::Calls& calls, int64_t ns) {
  ++calls.count;
  calls.totalNs += ns;
  calls.worstNs = std::max(calls.worstNs, ns);
}

double Ms(double ns) { return ns / 1e6; }

}  // namespace

void PhaseRecord::AddBlock(int phase, int64_t lateNs, int64_t callNs, bool overBudget) {
  Add(mBlocks[phase], callNs);
  mWorstLateNs[phase] = std::max(mWorstLateNs[phase], lateNs);
  if (overBudget) ++mOverBudget[phase];
  // A 2.5 ms call begun 1 ms late ends 3.5 ms after its deadline, past the 2.902 ms budget, but
  // would have fitted on time, so it counts in both tallies.
  if (overBudget && callNs < BenchPlan::kBlockNs) ++mLateOverBudget[phase];
}

void PhaseRecord::AddCounters(int phase, int64_t callNs, const ThreadCounters& counters,
                              const ThreadCounters::Sample& used) {
  mUsage = true;
  Used& u = mUsed[phase];
  for (int c = 0; c < kCounters; ++c) {
    mHas[c] = counters.Has(static_cast<Counter>(c));
    const int64_t v = used.value[c];
    if (v != 0) ++u.calls[c];
    u.total[c] += v;
    u.worst[c] = std::max(u.worst[c], v);
  }
  const int64_t cpuNs = used.value[ThreadCounters::kCpuNs];
  if (callNs >= mLongestCallNs[phase]) {
    mLongestCallNs[phase] = callNs;
    mLongestCallCpuNs[phase] = cpuNs;
  }
  if (mCpuCount[phase] < kCpuRoom) mCpuNs[phase][mCpuCount[phase]++] = cpuNs;
}

int64_t PhaseRecord::Percentile(int phase, double fraction) const {
  const int n = mCpuCount[phase];
  if (n == 0) return 0;
  int64_t sorted[kCpuRoom];
  std::copy(mCpuNs[phase], mCpuNs[phase] + n, sorted);
  const int at = std::min(n - 1, static_cast<int>(fraction * n));
  std::nth_element(sorted, sorted + at, sorted + n);
  return sorted[at];
}

void PhaseRecord::AddIdle(int phase, int64_t callNs) { Add(mIdle[phase], callNs); }

bool PhaseRecord::Met(int phase) const {
  // A closed worst of 0.8 ms gives a limit of 1.2 ms. A phase without blocks fails, the closed one
  // included, so the goal cannot be met by measuring nothing.
  const double limit = BenchPlan::kGoalRatio * mBlocks[BenchPlan::kClosed].worstNs;
  return mBlocks[phase].count > 0 && mBlocks[phase].worstNs <= limit && mOverBudget[phase] == 0;
}

bool PhaseRecord::GoalMet() const {
  for (int p = BenchPlan::kOpening; p < BenchPlan::kPhaseCount; ++p) {
    if (!Met(p)) return false;
  }
  return true;
}

void PhaseRecord::Print(std::FILE* out, const std::string& title) const {
  using namespace BenchPlan;
  std::fprintf(out, "%s\n", title.c_str());
  // "late" is the audio thread's own wake-up delay after a deadline; in brackets, the blocks
  // over budget whose call alone would have fitted, had it started on time. "cpu" is the
  // worst CPU time a call used and "waited" the calls in which the thread gave up the
  // processor itself: a call longer than its CPU time that did not wait was taken off the
  // processor by the machine.
  std::fprintf(out, "%-10s %7s %9s %8s %18s %14s %14s %12s %7s\n", "phase", "blocks", "worst ms",
               "mean ms", "over budget (late)", "worst late ms", "worst idle ms", "worst cpu ms",
               "waited");
  for (int p = kOpening; p < kPhaseCount; ++p) {
    const Calls& b = mBlocks[p];
    char idle[32] = "-";
    if (mIdle[p].count > 0) std::snprintf(idle, sizeof idle, "%.3f", Ms(mIdle[p].worstNs));
    char over[32];
    std::snprintf(over, sizeof over, "%d (%d)", mOverBudget[p], mLateOverBudget[p]);
    char cpu[32] = "-";
    char waited[32] = "-";
    if (mUsage) {
      std::snprintf(cpu, sizeof cpu, "%.3f", Ms(mUsed[p].worst[ThreadCounters::kCpuNs]));
      std::snprintf(waited, sizeof waited, "%d", mUsed[p].calls[ThreadCounters::kWaits]);
    }
    std::fprintf(out, "%-10s %7d %9.3f %8.3f %18s %14.3f %14s %12s %7s\n", kPhaseNames[p], b.count,
                 Ms(b.worstNs), Ms(b.MeanNs()), over, Ms(mWorstLateNs[p]), idle, cpu, waited);
  }
  std::fprintf(out, "effEditOpen %.3f ms, effEditClose %.3f ms; budget %.3f ms per block\n",
               Ms(mOpenNs), Ms(mCloseNs), Ms(kBlockNs));
  // What failed where, and whether the blocks over budget only started too late.
  const double limit = kGoalRatio * mBlocks[kClosed].worstNs;
  std::string misses;
  for (int p = kOpening; p < kPhaseCount; ++p) {
    if (Met(p)) continue;
    char miss[128];
    int n =
        std::snprintf(miss, sizeof miss, "%s%s:", misses.empty() ? " -- " : "; ", kPhaseNames[p]);
    if (mBlocks[p].worstNs > limit) {
      n += std::snprintf(miss + n, sizeof miss - n, " worst %.3f ms", Ms(mBlocks[p].worstNs));
    }
    if (mOverBudget[p] > 0) {
      n += std::snprintf(miss + n, sizeof miss - n, " %d over budget", mOverBudget[p]);
      if (mLateOverBudget[p] == mOverBudget[p]) {
        std::snprintf(miss + n, sizeof miss - n, " (all started late)");
      } else if (mLateOverBudget[p] > 0) {
        std::snprintf(miss + n, sizeof miss - n, " (%d started late)", mLateOverBudget[p]);
      }
    }
    misses += miss;
  }
  std::fprintf(out, "goal (worst call <= %.1f x closed = %.3f ms, none over budget): %s%s\n",
               kGoalRatio, Ms(limit), misses.empty() ? "met" : "not met", misses.c_str());
  if (!mUsage) return;
  // The same test on what the plug-in itself did: its CPU time, and whether it waited.
  const double cpuLimit = kGoalRatio * mUsed[kClosed].worst[ThreadCounters::kCpuNs];
  int waited = 0;
  bool fits = true;
  for (int p = kOpening; p < kPhaseCount; ++p) {
    const int64_t worst = mUsed[p].worst[ThreadCounters::kCpuNs];
    waited += mUsed[p].calls[ThreadCounters::kWaits];
    fits = fits && worst <= cpuLimit && worst < kBlockNs;
  }
  std::fprintf(out,
               "plug-in's own calls (worst cpu <= %.1f x closed = %.3f ms, none waited): %s, %d "
               "waited\n",
               kGoalRatio, Ms(cpuLimit), fits && waited == 0 ? "met" : "not met", waited);
  PrintCounters(out);
}

void PhaseRecord::PrintCounters(std::FILE* out) const {
  using namespace BenchPlan;
  // What the calls used themselves: the spread of their CPU time, the CPU time of the phase's
  // longest call, and per counter the calls in which it moved and its mean and largest step.
  std::fprintf(out, "%-10s %9s %9s %9s %9s %10s", "used", "cpu p50", "p99", "p99.9", "worst",
               "longest's");
  for (int c = ThreadCounters::kFaults; c < kCounters; ++c) {
    if (mHas[c]) std::fprintf(out, " %22s", ThreadCounters::kNames[c]);
  }
  std::fprintf(out, "\n%-10s %9s %9s %9s %9s %10s", "", "ms", "ms", "ms", "ms", "cpu ms");
  for (int c = ThreadCounters::kFaults; c < kCounters; ++c) {
    if (mHas[c]) std::fprintf(out, " %22s", "calls, mean, most");
  }
  std::fprintf(out, "\n");
  for (int p = kOpening; p < kPhaseCount; ++p) {
    const Used& u = mUsed[p];
    std::fprintf(out, "%-10s %9.3f %9.3f %9.3f %9.3f %10.3f", kPhaseNames[p],
                 Ms(Percentile(p, 0.5)), Ms(Percentile(p, 0.99)), Ms(Percentile(p, 0.999)),
                 Ms(u.worst[ThreadCounters::kCpuNs]), Ms(mLongestCallCpuNs[p]));
    const int calls = std::max(1, mCpuCount[p]);
    for (int c = ThreadCounters::kFaults; c < kCounters; ++c) {
      if (!mHas[c]) continue;
      char cell[64];
      std::snprintf(cell, sizeof cell, "%d, %.4g, %lld", u.calls[c],
                    static_cast<double>(u.total[c]) / calls, static_cast<long long>(u.worst[c]));
      std::fprintf(out, " %22s", cell);
    }
    std::fprintf(out, "\n");
  }
  if (!mHas[ThreadCounters::kCycles]) {
    std::fprintf(out,
                 "(no processor counters here: cycles, instructions and cache misses unread)\n");
  }
}

}  // namespace zelk
