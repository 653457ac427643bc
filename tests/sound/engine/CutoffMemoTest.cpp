// The cutoff a voice keeps while its memo holds must be the plain formula's value after any
// change of its inputs, including a new Prepare between two samples with the same envelope
// value; and the memo must keep it while nothing moves.
#include <gtest/gtest.h>

#include "synth/engine/core/StoredDouble.h"
#include "synth/engine/voice/FilterCutoff.h"

using zelk::engine::FilterCutoff;
using zelk::engine::StoredDouble;

namespace zelk {

namespace {

TEST(CutoffMemoTest, FollowsThePlainFormulaThroughEveryChange) {
  struct Step {
    double cutoff, amount, source, envelope, lfo, keyTracking;
    bool moved;
  };
  const Step steps[] = {
      {1000.0, 0.5, 1.0, 0.5, 0.0, 1.0, true},
      {1000.0, 0.5, 1.0, 0.5, 0.0, 1.0, false},  // held: the remembered value
      {1200.0, 0.5, 1.0, 0.5, 0.0, 1.0, true},   // cutoff moved, envelope held
      {1200.0, 0.7, 1.0, 0.5, 0.0, 1.0, true},   // amount moved
      {1200.0, 0.7, 1.0, 0.5, 0.0, 1.5, true},   // key tracking moved (a glide)
      {1200.0, 0.7, 0.5, 0.5, 0.3, 1.5, true},   // source and LFO
      {1200.0, 0.7, 0.5, 0.5, -0.3, 1.5, true},
      {10.0, 0.0, 1.0, 0.0, 0.0, 0.25, true},    // clamped below
      {18000.0, 1.0, 1.0, 1.0, 0.0, 2.0, true},  // clamped above
      {18000.0, 1.0, 1.0, 1.0, 0.0, 2.0, false},
  };
  FilterCutoff cutoff;
  FilterCutoff::Memo memo;
  constexpr int kLane = 2;
  double hz = 0.0;
  for (const Step& s : steps) {
    cutoff.Prepare(s.cutoff, s.amount, s.source);
    const double lfoPart = cutoff.LfoPart(s.lfo);
    const double exponent = StoredDouble(cutoff.Exponent(s.envelope, lfoPart));
    const bool moved = memo.Take(kLane, exponent, s.keyTracking);
    if (moved) hz = FilterCutoff::Clamped(exponent, s.keyTracking);
    EXPECT_EQ(moved, s.moved) << s.cutoff << " " << s.amount << " " << s.envelope;
    EXPECT_EQ(hz, cutoff.Compute(s.envelope, lfoPart, s.keyTracking))
        << s.cutoff << " " << s.amount << " " << s.envelope << " " << s.keyTracking;
  }
}

}  // namespace

}  // namespace zelk
