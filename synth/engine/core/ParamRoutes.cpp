/*
 * Answers which group a parameter belongs to with a single array read. The table has one row per
 * parameter, placed at the parameter's own index, and compile-time checks hold it to that, so
 * GroupOf needs no search.
 */
#include "synth/engine/core/ParamRoutes.h"

#include <iterator>

#include "synth/ParamTable.h"

namespace zelk::engine {

namespace {

// The param member serves the order check and the reader; a lookup uses the group alone.
struct Route {
  ParamIndex param;
  ParamGroup group;
};

using G = ParamGroup;

// Rows follow the parameter index, so members of a group may lie apart. A group is chosen by the
// handler that uses the value: kParamShape1WidthMod goes to kLfo1 because ApplyLfo1 computes the
// width modulation, while kParamShape1Width has a group of its own.
constexpr Route kRoutes[] = {
    {kParamDrive, G::kDrive},
    {kParamOutputVolume, G::kOutputVolume},
    {kParamVoiceMode, G::kVoiceMode},
    {kParamPortamento, G::kPortamento},
    {kParamLfo, G::kLfo1},
    {kParamOsc1Level, G::kOscillatorLevels},
    {kParamShape1, G::kShape1},
    {kParamShape1Width, G::kShape1Width},
    {kParamShape1WidthMod, G::kLfo1},
    {kParamSemitone1, G::kTunings},
    {kParamOsc2Level, G::kOscillatorLevels},
    {kParamShape2, G::kShape2},
    {kParamShape2Width, G::kShape2Width},
    {kParamFineTune2Mod, G::kLfo1},
    {kParamSemitone2, G::kTunings},
    {kParamFineTune2, G::kFineTune2},
    {kParamFilterHold, G::kFilterEnvelope},
    {kParamFilterAttack, G::kFilterEnvelope},
    {kParamFilterDecay, G::kFilterEnvelope},
    {kParamFilterSustain, G::kFilterEnvelope},
    {kParamFilterRelease, G::kFilterEnvelope},
    {kParamCutoffModSource, G::kFilterSettings},
    {kParamFilterType, G::kFilterSettings},
    {kParamResonance, G::kResonance},
    {kParamCutoff, G::kCutoff},
    {kParamCutoffModAmount, G::kCutoff},
    {kParamOutputAttack, G::kOutputEnvelope},
    {kParamOutputDecay, G::kOutputEnvelope},
    {kParamOutputSustain, G::kOutputEnvelope},
    {kParamOutputRelease, G::kOutputEnvelope},
    {kParamHighPass, G::kHighPass},
    {kParamSyncBeats, G::kTempoSync},
    {kParamSyncFilterEnv, G::kTempoSync},
    {kParamSyncOutputEnv, G::kTempoSync},
    {kParamModLfo1Scale, G::kModulationScales},
    {kParamModLfo2Scale, G::kModulationScales},
    {kParamBendRange1, G::kBendRanges},
    {kParamBendRange2, G::kBendRanges},
    {kParamModWheel, G::kModWheel},
    {kParamVelocityToAmp, G::kKeyResponse},
    {kParamVelocityToFilter, G::kKeyResponse},
    {kParamKeyTracking, G::kKeyResponse},
    {kParamLfo2, G::kLfo2},
    {kParamTremolo, G::kLfo2},
    {kParamVibrato, G::kLfo2},
    {kParamEffectRate, G::kEffects},
    {kParamEffectDepth, G::kEffects},
    {kParamPhaserFeedback, G::kEffects},
    {kParamPhaserFreq1, G::kEffects},
    {kParamPhaserFreq2, G::kEffects},
    {kParamPhaserFreq3, G::kEffects},
    {kParamChorusDelay, G::kEffects},
    {kParamChorusSpread, G::kEffects},
    {kParamEffectStereo, G::kEffects},
    {kParamEffectLevel, G::kEffects},
    {kParamClutter, G::kNone},
    {kParamDistortionFeedback, G::kDistortionFeedback},
    {kParamUnused, G::kNone},
};

// Runs over the rows present, so a table that merely lacks its last rows would pass.
constexpr bool RowsInIndexOrder() {
  for (int i = 0; i < static_cast<int>(std::size(kRoutes)); ++i) {
    if (kRoutes[i].param != i) return false;
  }
  return true;
}

// The size comparison catches missing rows at the end. A new parameter therefore needs a row at
// its index before this compiles.
static_assert(std::size(kRoutes) == kParamCount && RowsInIndexOrder());

}  // namespace

// The index is not checked, so callers must keep it in range.
ParamGroup GroupOf(int paramIndex) { return kRoutes[paramIndex].group; }

}  // namespace zelk::engine
