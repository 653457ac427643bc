#pragma once

#include <span>

#include "synth/ParamGroup.h"

namespace zelk {

// The synthesizer's 58 parameters. The index is the host's parameter number, the position of
// the value in every chunk and preset, and the binding of every editor control.
enum ParamIndex : int {
  kParamDrive = 0,
  kParamOutputVolume = 1,
  kParamVoiceMode = 2,
  kParamPortamento = 3,
  kParamLfo = 4,
  kParamOsc1Level = 5,
  kParamShape1 = 6,
  kParamShape1Width = 7,
  kParamShape1WidthMod = 8,
  kParamSemitone1 = 9,
  kParamOsc2Level = 10,
  kParamShape2 = 11,
  kParamShape2Width = 12,
  kParamFineTune2Mod = 13,
  kParamSemitone2 = 14,
  kParamFineTune2 = 15,
  kParamFilterHold = 16,
  kParamFilterAttack = 17,
  kParamFilterDecay = 18,
  kParamFilterSustain = 19,
  kParamFilterRelease = 20,
  kParamCutoffModSource = 21,
  kParamFilterType = 22,
  kParamResonance = 23,
  kParamCutoff = 24,
  kParamCutoffModAmount = 25,
  kParamOutputAttack = 26,
  kParamOutputDecay = 27,
  kParamOutputSustain = 28,
  kParamOutputRelease = 29,
  kParamHighPass = 30,
  kParamSyncBeats = 31,
  kParamSyncFilterEnv = 32,
  kParamSyncOutputEnv = 33,
  kParamModLfo1Scale = 34,
  kParamModLfo2Scale = 35,
  kParamBendRange1 = 36,
  kParamBendRange2 = 37,
  kParamModWheel = 38,
  kParamVelocityToAmp = 39,
  kParamVelocityToFilter = 40,
  kParamKeyTracking = 41,
  kParamLfo2 = 42,
  kParamTremolo = 43,
  kParamVibrato = 44,
  kParamEffectRate = 45,
  kParamEffectDepth = 46,
  kParamPhaserFeedback = 47,
  kParamPhaserFreq1 = 48,
  kParamPhaserFreq2 = 49,
  kParamPhaserFreq3 = 50,
  kParamChorusDelay = 51,
  kParamChorusSpread = 52,
  kParamEffectStereo = 53,
  kParamEffectLevel = 54,
  kParamClutter = 55,
  kParamDistortionFeedback = 56,
  kParamUnused = 57,
};

inline constexpr int kParamCount = kParamUnused + 1;

// The range of the filter cutoff, which the high-pass shares.
inline constexpr double kCutoffMinHz = 10.0;
inline constexpr double kCutoffMaxHz = 18000.0;
inline constexpr double kCutoffSpanHz = kCutoffMaxHz - kCutoffMinHz;

// The range of the phaser's stage frequencies, which their modulation keeps to as well.
inline constexpr double kPhaserMinHz = 10.0;
inline constexpr double kPhaserMaxHz = 18000.0;

// Values of the enumerated parameters, in the order of their value texts.
enum VoiceMode : int {
  kVoicePoly16,
  kVoicePoly8,
  kVoiceDuo,
  kVoiceUnison8,
  kVoiceUnison4,
  kVoiceUnison2,
  kVoiceMono,
  kVoiceNoise,
};

enum OscShape : int { kShapeSaw, kShapePulse };

enum FilterType : int { kFilterBandPassNarrow, kFilterBandPassWide, kFilterLowPass };

enum SyncBeats : int {
  kSyncOff,
  kSync2,
  kSync1And1Half,
  kSync1And1Third,
  kSync1,
  kSync3Quarters,
  kSync2Thirds,
  kSyncHalf,
  kSyncThird,
  kSyncQuarter,
};

enum Clutter : int {
  kClutterPuff,
  kClutterLick,
  kClutterQuack,
  kClutterPluck,
  kClutterScrawl,
  kClutterPlug,
  kClutterGrog,
};

// Parameter kinds with the numbering of the parameter model.
enum class ParamKind : int { kBool = 1, kInt = 2, kEnum = 3, kDouble = 4 };

// A fixed display text for one integral value.
struct ValueText {
  int value;
  const char* text;
};

// One parameter definition, as the plug-in's constructor passes it to the framework:
// - Double: DefineDouble (name, defaultValue, min, max, step, label);
// - Int:    DefineInt (name, defaultValue, min, max, label), step is 1;
// - Enum:   DefineEnum (name, defaultValue, max + 1), then AddValueText for every entry;
// - Bool:   DefineBool (name, defaultValue != 0), which adds "off" and "on" itself; the
//           entries are listed here only so that the table shows what the host displays.
// Every definition is followed by SetCurve (curve); 1 is the unshaped mapping.
// The name is the full name; the host and the editor see at most its first 32 characters.
// The group is the engine's handler for the value.
struct ParamRow {
  ParamIndex index;
  ParamGroup group;
  ParamKind kind;
  const char* name;
  const char* label;
  double defaultValue;
  double min;
  double max;
  double step;
  double curve;
  std::span<const ValueText> valueTexts;
};

// All 58 rows, row i describing parameter i.
std::span<const ParamRow> ParamTable();

}  // namespace zelk
