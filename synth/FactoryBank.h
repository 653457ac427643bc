#pragma once

#include "synth/ParamTable.h"

#include <array>
#include <span>
#include <vector>

namespace zelk {

inline constexpr int kFactoryPresetCount = 85;

// Parameters 0 to 56; "unused" (57) is never part of a preset's list.
inline constexpr int kListableParamCount = kParamUnused;

// Which parameters a factory preset lists. A parameter the list leaves out takes the live
// value when the preset is stored, and the bank is stored before any preset is loaded, so
// every unlisted parameter holds its table default.
enum class PresetShape {
  kParams0To56,       // every parameter but "unused"
  kParams0To55,       // "distortion feedback" stays at its default (on)
  kParams0To44And55,  // the effect section (45 to 54) and "distortion feedback" stay default
  kNoParams,          // all defaults
};

// One value per listable parameter, in index order: field i is parameter i. The member
// defaults are the table defaults, so a preset sheet names only what it sets; what the preset
// lists is decided by its shape alone. Enum, int and bool values are whole numbers.
struct PresetPatch {
  double drive = 2.5;
  double outputVolume = 5;
  double voiceMode = kVoicePoly8;
  double portamento = 0;
  double lfo = 0;
  double osc1Level = 0.5;
  double shape1 = kShapeSaw;
  double shape1Width = 0.5;
  double shape1WidthMod = 0;
  double semitone1 = 0;
  double osc2Level = 0.5;
  double shape2 = kShapePulse;
  double shape2Width = 0.25;
  double fineTune2Mod = 0;
  double semitone2 = 0;
  double fineTune2 = 0;
  double filterHold = 0;
  double filterAttack = 0.06666666666667;
  double filterDecay = 0.16666666666667;
  double filterSustain = 0.75;
  double filterRelease = 0.08333333333333;
  double cutoffModSource = 0.5;
  double filterType = kFilterLowPass;
  double resonance = 0;
  double cutoff = kCutoffMaxHz;
  double cutoffModAmount = 0.25;
  double outputAttack = 0.06666666666667;
  double outputDecay = 0.16666666666667;
  double outputSustain = 0.75;
  double outputRelease = 0.08333333333333;
  double highPass = kCutoffMinHz;
  double syncBeats = kSyncOff;
  double syncFilterEnv = 0;
  double syncOutputEnv = 0;
  double modLfo1Scale = 0;
  double modLfo2Scale = 0;
  double bendRange1 = 12;
  double bendRange2 = 12;
  double modWheel = 0.5;
  double velocityToAmp = 1;
  double velocityToFilter = 1;
  double keyTracking = 0;
  double lfo2 = 0;
  double tremolo = 0;
  double vibrato = 0;
  double effectRate = 0.1;
  double effectDepth = 0.8;
  double phaserFeedback = 0.7;
  double phaserFreq1 = 3400;
  double phaserFreq2 = 110;
  double phaserFreq3 = 12000;
  double chorusDelay = 0.35;
  double chorusSpread = 0.5;
  double effectStereo = 1;
  double effectLevel = 0;
  double clutter = kClutterPuff;
  double distortionFeedback = 1;
};

// What a preset is for, which decides where it may sound against the key: keys, leads, pads,
// bells, organs, strings and brass at the key's standard MIDI pitch; basses and low riffs, and
// effects, wherever they sound best.
enum class PresetRole {
  kPitched,
  kLow,
  kEffect,
};

struct FactoryPreset {
  const char* name;
  PresetShape shape;
  PresetPatch patch;
  PresetRole role = PresetRole::kPitched;
};

// One (parameter index, value) pair of a preset's list. The value is stored as given, without
// limiting: three presets store "tempo sync beats" above its range, which loading limits.
struct ParamPair {
  int index;
  double value;
};

// The 85 factory presets in slot order.
std::span<const FactoryPreset> FactoryBank();

// True when a preset of this shape lists parameter index.
bool ShapeLists(PresetShape shape, int index);

// The preset's list for AddPresetFromPairs, in increasing index order.
std::vector<ParamPair> ListedPairs(const FactoryPreset& preset);

// The 58 values a slot holds once the preset is stored over live table defaults.
std::array<double, kParamCount> StoredValues(const FactoryPreset& preset);

}  // namespace zelk
