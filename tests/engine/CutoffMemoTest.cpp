// The remembered cutoff must be the plain formula's value after any change of its inputs,
// including a new Prepare between two samples with the same envelope value.
#include <gtest/gtest.h>

#include "synth/engine/voice/FilterCutoff.h"

using zelk::engine::FilterCutoff;

namespace {

TEST(CutoffMemoTest, FollowsThePlainFormulaThroughEveryChange) {
  struct Step {
    double cutoff, amount, source, envelope, lfo, keyTracking;
  };
  const Step steps[] = {
      {1000.0, 0.5, 1.0, 0.5, 0.0, 1.0},
      {1000.0, 0.5, 1.0, 0.5, 0.0, 1.0},    // held: the remembered value
      {1200.0, 0.5, 1.0, 0.5, 0.0, 1.0},    // cutoff moved, envelope held
      {1200.0, 0.7, 1.0, 0.5, 0.0, 1.0},    // amount moved
      {1200.0, 0.7, 1.0, 0.5, 0.0, 1.5},    // key tracking moved (a glide)
      {1200.0, 0.7, 0.5, 0.5, 0.3, 1.5},    // source and LFO
      {1200.0, 0.7, 0.5, 0.5, -0.3, 1.5},
      {10.0, 0.0, 1.0, 0.0, 0.0, 0.25},     // clamped below
      {18000.0, 1.0, 1.0, 1.0, 0.0, 2.0},   // clamped above
      {18000.0, 1.0, 1.0, 1.0, 0.0, 2.0},
  };
  FilterCutoff cutoff;
  FilterCutoff::Memo memo;
  for (const Step& s : steps) {
    cutoff.Prepare(s.cutoff, s.amount, s.source);
    const double lfoPart = cutoff.LfoPart(s.lfo);
    EXPECT_EQ(cutoff.Compute(s.envelope, lfoPart, s.keyTracking, memo),
              cutoff.Compute(s.envelope, lfoPart, s.keyTracking))
        << s.cutoff << " " << s.amount << " " << s.envelope << " " << s.keyTracking;
  }
}

}  // namespace
