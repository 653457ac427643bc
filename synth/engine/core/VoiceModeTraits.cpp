/*
 * Looks up what each voice mode means in a constant table indexed by the mode itself. A
 * compile-time check ties the rows to the enum, so adding or reordering modes without the table
 * fails to build.
 */
#include "synth/engine/core/VoiceModeTraits.h"

#include <algorithm>
#include <iterator>

namespace zelk::engine {

namespace {

struct Row {
  VoiceMode mode;
  VoiceModeTraits traits;
};

// poly, pool, stack, duo, noise, keeps newest only
constexpr Row kRows[] = {
    {kVoicePoly16, {true, 16, 1, false, false, true}},
    {kVoicePoly8, {true, 8, 1, false, false, true}},
    {kVoiceDuo, {false, 2, 1, true, false, false}},
    {kVoiceUnison8, {false, 8, 8, false, false, false}},
    {kVoiceUnison4, {false, 4, 4, false, false, false}},
    {kVoiceUnison2, {false, 2, 2, false, false, false}},
    {kVoiceMono, {false, 1, 1, false, false, false}},
    {kVoiceNoise, {true, 4, 1, false, true, false}},
};

// Of indexes by position and never looks at the row's mode, so row i has to describe mode i.
constexpr bool RowsInModeOrder() {
  for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
    if (kRows[i].mode != i) return false;
  }
  return true;
}

static_assert(std::size(kRows) == kVoiceNoise + 1 && RowsInModeOrder());

}  // namespace

// No range check: a number from outside has to pass through FromChoice first, which turns -3 into
// 0 and 99 into kVoiceNoise.
const VoiceModeTraits& VoiceModeTraits::Of(VoiceMode mode) { return kRows[mode].traits; }

VoiceMode VoiceModeTraits::FromChoice(int choice) {
  return static_cast<VoiceMode>(std::clamp(choice, 0, static_cast<int>(kVoiceNoise)));
}

}  // namespace zelk::engine
