#pragma once

namespace zelk {

// The engine's route for a parameter: the group whose handler turns its value into engine
// state. A handler re-reads every parameter of its group, so it does not matter which member
// changed.
enum class ParamGroup : int {
  // A reset applies these again, in this order.
  kDrive,
  kOutputEnvelope,
  kLfo1,
  kFilterEnvelope,
  kTempoSync,
  kLfo2,
  kPortamento,
  // Applied only when one of their parameters changes.
  kOutputVolume,
  kVoiceMode,
  kOscillatorLevels,
  kShape1,
  kShape1Width,
  kTunings,
  kShape2,
  kShape2Width,
  kFineTune2,
  kFilterSettings,
  kResonance,
  kCutoff,
  kHighPass,
  kModulationScales,
  kBendRanges,
  kModWheel,
  kKeyResponse,
  kEffects,
  kDistortionFeedback,
  // "clutter" has no effect on the sound, and the unused parameter none.
  kNone,
};

inline constexpr int kParamGroupCount = static_cast<int>(ParamGroup::kNone) + 1;

}  // namespace zelk
