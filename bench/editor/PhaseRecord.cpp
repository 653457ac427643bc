#include "bench/editor/PhaseRecord.h"

#include <algorithm>

namespace {

void Add(PhaseRecord::Calls& calls, int64_t ns) {
  ++calls.count;
  calls.totalNs += ns;
  calls.worstNs = std::max(calls.worstNs, ns);
}

double Ms(double ns) { return ns / 1e6; }

}  // namespace

void PhaseRecord::AddBlock(int phase, int64_t lateNs, int64_t callNs, bool overBudget) {
  Add(blocks_[phase], callNs);
  worstLateNs_[phase] = std::max(worstLateNs_[phase], lateNs);
  if (overBudget) ++overBudget_[phase];
  if (overBudget && callNs < BenchPlan::kBlockNs) ++lateOverBudget_[phase];
}

void PhaseRecord::AddIdle(int phase, int64_t callNs) { Add(idle_[phase], callNs); }

bool PhaseRecord::Met(int phase) const {
  const double limit = BenchPlan::kGoalRatio * blocks_[BenchPlan::kClosed].worstNs;
  return blocks_[phase].count > 0 && blocks_[phase].worstNs <= limit && overBudget_[phase] == 0;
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
  // over budget whose call alone would have fitted, had it started on time.
  std::fprintf(out, "%-10s %7s %9s %8s %18s %14s %14s\n", "phase", "blocks", "worst ms",
               "mean ms", "over budget (late)", "worst late ms", "worst idle ms");
  for (int p = kOpening; p < kPhaseCount; ++p) {
    const Calls& b = blocks_[p];
    char idle[32] = "-";
    if (idle_[p].count > 0) std::snprintf(idle, sizeof idle, "%.3f", Ms(idle_[p].worstNs));
    char over[32];
    std::snprintf(over, sizeof over, "%d (%d)", overBudget_[p], lateOverBudget_[p]);
    std::fprintf(out, "%-10s %7d %9.3f %8.3f %18s %14.3f %14s\n", kPhaseNames[p], b.count,
                 Ms(b.worstNs), Ms(b.MeanNs()), over, Ms(worstLateNs_[p]), idle);
  }
  std::fprintf(out, "effEditOpen %.3f ms, effEditClose %.3f ms; budget %.3f ms per block\n",
               Ms(openNs_), Ms(closeNs_), Ms(kBlockNs));
  // What failed where, and whether the blocks over budget only started too late.
  const double limit = kGoalRatio * blocks_[kClosed].worstNs;
  std::string misses;
  for (int p = kOpening; p < kPhaseCount; ++p) {
    if (Met(p)) continue;
    char miss[128];
    int n = std::snprintf(miss, sizeof miss, "%s%s:", misses.empty() ? " -- " : "; ",
                          kPhaseNames[p]);
    if (blocks_[p].worstNs > limit) {
      n += std::snprintf(miss + n, sizeof miss - n, " worst %.3f ms", Ms(blocks_[p].worstNs));
    }
    if (overBudget_[p] > 0) {
      n += std::snprintf(miss + n, sizeof miss - n, " %d over budget", overBudget_[p]);
      if (lateOverBudget_[p] == overBudget_[p]) {
        std::snprintf(miss + n, sizeof miss - n, " (all started late)");
      } else if (lateOverBudget_[p] > 0) {
        std::snprintf(miss + n, sizeof miss - n, " (%d started late)", lateOverBudget_[p]);
      }
    }
    misses += miss;
  }
  std::fprintf(out, "goal (worst call <= %.1f x closed = %.3f ms, none over budget): %s%s\n",
               kGoalRatio, Ms(limit), misses.empty() ? "met" : "not met", misses.c_str());
}
