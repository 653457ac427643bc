// The pool moves a voice's running state (its oscillators' phases, its ladder stages) between
// places in the lanes whenever voices start and stop; whatever the arrangement, each voice must
// keep its own state, and the active voices must come first.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "synth/engine/lanes/VoicePool.h"

using zelk::engine::LadderFilter;
using zelk::engine::RandomSource;
using zelk::engine::VoicePool;
using zelk::engine::WaveTableBank;

namespace zelk {

namespace {

// Gives each voice phases and ladder stages that no other voice has, so state that is lost,
// swapped or copied to the wrong place shows up as a mismatch.
class VoicePoolTest : public ::testing::Test {
protected:
  VoicePoolTest() : pool(WaveTableBank::Shared(), random) {
    pool.Prepare(44100.0);
    for (int v = 0; v < VoicePool::kVoices; ++v) {
      pool.SetPhase(v, 0, Phase(v, 0));
      pool.SetPhase(v, 1, Phase(v, 1));
      pool.SetLadder(v, Stages(v));
    }
  }

  // Voice 0 gets 1/64 and 33/64, voice 15 gets 16/64 and 48/64: distinct, below 1 and exact in
  // binary, so they can be compared for equality.
  static double Phase(int voice, int oscillator) { return (voice + 1) / 64.0 + oscillator * 0.5; }
  // Voice 0 holds 1.0 to 1.8 and voice 1 starts at 2.0, so the ranges of two voices never meet.
  static LadderFilter::State<double> Stages(int voice) {
    const double x = voice + 1.0;
    return {x, x + 0.1, x + 0.2, x + 0.3, x + 0.4, x + 0.5, x + 0.6, x + 0.7, x + 0.8};
  }

  // Starts or stops just the voices whose state differs from the wanted set. The order is not
  // brought up to date here; call Arrange afterwards.
  void Sound(const std::set<int>& voices) {
    for (int v = 0; v < VoicePool::kVoices; ++v) {
      const bool on = voices.count(v) != 0;
      if (on == pool[v].IsActive()) continue;
      if (on)
        pool.Edit(v).outputEnvelope.Trigger(1.0);
      else
        pool.Edit(v).Kill();
    }
  }

  // Reads by voice number, wherever the pool has put that voice, and covers silent voices as well
  // as sounding ones. Equality is exact because moving a value must not change it.
  void ExpectEachVoiceKeepsItsState() const {
    for (int v = 0; v < VoicePool::kVoices; ++v) {
      EXPECT_EQ(pool.Phase(v, 0), Phase(v, 0)) << "voice " << v;
      EXPECT_EQ(pool.Phase(v, 1), Phase(v, 1)) << "voice " << v;
      const LadderFilter::State<double> z = pool.Ladder(v);
      const LadderFilter::State<double> expected = Stages(v);
      EXPECT_EQ(
          std::vector<double>({z.y1, z.y2, z.y3, z.y4, z.previousY4, z.output, z.t1, z.t2, z.t3}),
          std::vector<double>({expected.y1, expected.y2, expected.y3, expected.y4,
                               expected.previousY4, expected.output, expected.t1, expected.t2,
                               expected.t3}))
          << "voice " << v;
    }
  }

  // Declared before the pool, whose constructor is handed it: members are built in this order.
  RandomSource random;
  VoicePool pool;
};

TEST_F(VoicePoolTest, EachVoiceKeepsItsRunningStateWhateverSounds) {
  // Steps that fill groups, leave holes in them, spill into the last group and empty the pool.
  const std::vector<std::set<int>> steps = {
      {0, 1, 2, 3, 4},
      {0, 2, 4},
      {2, 4, 10, 15},
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
      {7},
      {},
      {15, 14, 13, 12, 11, 10, 9, 8, 1},
  };
  for (const std::set<int>& active : steps) {
    SCOPED_TRACE(::testing::PrintToString(active));
    Sound(active);
    ASSERT_EQ(pool.Arrange(), static_cast<int>(active.size()));
    // Compared as a set, since the active voices may stand in any order among themselves. For {2,
    // 4, 10, 15} the first four places must hold just those voices; for the empty set the range is
    // empty.
    const std::set<int> first(pool.Order().begin(), pool.Order().begin() + active.size());
    EXPECT_EQ(first, active);
    ExpectEachVoiceKeepsItsState();
  }
}

TEST_F(VoicePoolTest, ClearingAFilterClearsThatVoiceLadderAlone) {
  Sound({0, 1, 2, 5});
  pool.Arrange();
  pool.ClearFilter(2);
  const LadderFilter::State<double> z = pool.Ladder(2);
  // Largest and smallest both being 0 proves that all nine values are; the largest alone would let
  // negative ones through.
  EXPECT_EQ(std::max({z.y1, z.y2, z.y3, z.y4, z.previousY4, z.output, z.t1, z.t2, z.t3}), 0.0);
  EXPECT_EQ(std::min({z.y1, z.y2, z.y3, z.y4, z.previousY4, z.output, z.t1, z.t2, z.t3}), 0.0);
  EXPECT_EQ(pool.Phase(2, 0), Phase(2, 0));
  // Puts voice 2's stages back so that the full check can show the other voices' ladders and the
  // phases were left alone.
  pool.SetLadder(2, Stages(2));
  ExpectEachVoiceKeepsItsState();
}

}  // namespace

}  // namespace zelk
