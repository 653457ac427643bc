/*
 * Holds the constant definition of every parameter: engine group, kind, name, default, range,
 * step, curve and value texts. The set-up code defines each parameter at its row's own index,
 * while StoredValues looks defaults up by position, so row i must describe parameter i; the build
 * checks the number of rows, not their order. The defaults also appear as the member defaults of
 * PresetPatch. A preset that lists a parameter stores the patch's value and one that leaves it out
 * gets the row's, so the two must be changed together.
 */
#include "synth/ParamTable.h"

#include <iterator>

namespace zelk {

namespace {

// Shared by the five bool rows. DefineParamsFromTable does not pass these texts on, so editing
// them changes the table but not what the framework is given.
constexpr ValueText kOffOnTexts[] = {{0, "off"}, {1, "on"}};

// Eight entries for the values 0 to 7, matching the row's max of 7, from which the set-up code
// derives a count of 8. A mode added here needs that max raised as well. The row's default of 1 is
// "poly 8". PresetRegister::Of reports the noise mode as unpitched, whatever the tunings are.
constexpr ValueText kVoiceModeTexts[] = {
    {kVoicePoly16, "poly 16"},   {kVoicePoly8, "poly 8"},          {kVoiceDuo, "duo"},
    {kVoiceUnison8, "unison 8"}, {kVoiceUnison4, "unison 4"},      {kVoiceUnison2, "unison 2"},
    {kVoiceMono, "mono"},        {kVoiceNoise, "noise generator"},
};

// Used by the rows of both oscillators, which differ in their default: 0 (saw) for shape 1 and 1
// (pulse) for shape 2.
constexpr ValueText kShapeTexts[] = {{kShapeSaw, "saw"}, {kShapePulse, "pulse"}};

// The row's default of 2 is the low pass. Chunks and presets hold the bare number, so reordering
// the enumerators would turn a saved 2 into another filter type.
constexpr ValueText kFilterTypeTexts[] = {
    {kFilterBandPassNarrow, "band pass narrow"},
    {kFilterBandPassWide, "band pass wide"},
    {kFilterLowPass, "low pass"},
};

// The value is a position in this list, not a number of beats: 1 shows "2", 4 shows "1" and 9
// shows "1/4". Code that needs the length has to translate the value. The ten entries match the
// row's max of 9.
constexpr ValueText kSyncBeatsTexts[] = {
    {kSyncOff, "off"},          {kSync2, "2"},      {kSync1And1Half, "1 1/2"},
    {kSync1And1Third, "1 1/3"}, {kSync1, "1"},      {kSync3Quarters, "3/4"},
    {kSync2Thirds, "2/3"},      {kSyncHalf, "1/2"}, {kSyncThird, "1/3"},
    {kSyncQuarter, "1/4"},
};

// The row belongs to group kNone, yet three of the four preset shapes list this parameter, so its
// numbers are still part of the stored presets and their order matters. Seven entries go with the
// row's max of 6.
constexpr ValueText kClutterTexts[] = {
    {kClutterPuff, "puff"},   {kClutterLick, "lick"},     {kClutterQuack, "quack"},
    {kClutterPluck, "pluck"}, {kClutterScrawl, "scrawl"}, {kClutterPlug, "plug"},
    {kClutterGrog, "grog"},
};

// These four short names fill the kind column, and the kind decides which other columns reach the
// framework. For a bool these are the name, whether the default is non-zero, and the curve; its
// min, max and step are there for readers of the table.
constexpr ParamKind kBool = ParamKind::kBool;
// An int row's step is not passed on; it holds 1 because that is the step DefineInt uses.
constexpr ParamKind kInt = ParamKind::kInt;
// An enum passes on max + 1 as its count but neither min nor label, so its row has to start at 0,
// and a label written there would go unseen by the framework.
constexpr ParamKind kEnum = ParamKind::kEnum;
// The one kind whose min, max, step and label all reach its definition call.
constexpr ParamKind kDouble = ParamKind::kDouble;

using G = ParamGroup;

// The envelope-time defaults are these decimals, not the fractions 1/15, 1/6 and 1/12.
// clang-format off
constexpr ParamRow kRows[] = {
    // index, group, kind, name, label, default, min, max, step, curve, value texts
    {kParamDrive, G::kDrive, kDouble, "drive", "", 2.5, 0, 10, 0.01, 1, {}},
    {kParamOutputVolume, G::kOutputVolume, kDouble, "output volume", "", 5, 0, 10, 0.01, 1.5, {}},
    {kParamVoiceMode, G::kVoiceMode, kEnum, "voice mode", "", 1, 0, 7, 1, 1, kVoiceModeTexts},
    {kParamPortamento, G::kPortamento, kDouble, "portamento", "", 0, 0, 1, 0.01, 3, {}},
    {kParamLfo, G::kLfo1, kDouble, "LFO", "Hz", 0, 0, 16, 0.01, 2, {}},
    {kParamOsc1Level, G::kOscillatorLevels, kDouble, "oscillator 1 level", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamShape1, G::kShape1, kEnum, "shape 1", "", 0, 0, 1, 1, 1, kShapeTexts},
    {kParamShape1Width, G::kShape1Width, kDouble, "shape 1 width", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamShape1WidthMod, G::kLfo1, kDouble, "shape width 1 modulation", "", 0, 0, 1, 0.01, 1, {}},
    {kParamSemitone1, G::kTunings, kInt, "semitone tune 1", "st", 0, -12, 12, 1, 1, {}},
    {kParamOsc2Level, G::kOscillatorLevels, kDouble, "oscillator 2 level", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamShape2, G::kShape2, kEnum, "shape 2", "", 1, 0, 1, 1, 1, kShapeTexts},
    {kParamShape2Width, G::kShape2Width, kDouble, "shape 2 width", "", 0.25, 0, 1, 0.01, 1, {}},
    {kParamFineTune2Mod, G::kLfo1, kDouble, "fine tune 2 modulation", "", 0, 0, 1, 0.01, 2, {}},
    {kParamSemitone2, G::kTunings, kInt, "semitone tune 2", "st", 0, -12, 12, 1, 1, {}},
    {kParamFineTune2, G::kFineTune2, kInt, "fine tune 2", "cents", 0, -50, 50, 1, 1, {}},
    {kParamFilterHold, G::kFilterEnvelope, kDouble, "filter hold", "", 0, 0, 1, 0.01, 2.5, {}},
    {kParamFilterAttack, G::kFilterEnvelope, kDouble, "filter attack", "", 0.06666666666667, 0, 1, 0.01, 2.5, {}},
    {kParamFilterDecay, G::kFilterEnvelope, kDouble, "filter decay", "", 0.16666666666667, 0, 1, 0.01, 2.5, {}},
    {kParamFilterSustain, G::kFilterEnvelope, kDouble, "filter sustain level", "", 0.75, 0, 1, 0.01, 1, {}},
    {kParamFilterRelease, G::kFilterEnvelope, kDouble, "filter release", "", 0.08333333333333, 0, 1, 0.01, 2.5, {}},
    {kParamCutoffModSource, G::kFilterSettings, kDouble, "cutoff modulation source (LFO/ADSR)", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamFilterType, G::kFilterSettings, kEnum, "filter type", "", 2, 0, 2, 1, 1, kFilterTypeTexts},
    {kParamResonance, G::kResonance, kDouble, "filter resonance", "", 0, 0, 1, 0.01, 2, {}},
    {kParamCutoff, G::kCutoff, kDouble, "filter cutoff frequency", "Hz", kCutoffMaxHz, kCutoffMinHz, kCutoffMaxHz, 1, 3, {}},
    {kParamCutoffModAmount, G::kCutoff, kDouble, "cutoff modulation amount", "", 0.25, 0, 1, 0.01, 2, {}},
    {kParamOutputAttack, G::kOutputEnvelope, kDouble, "output attack", "", 0.06666666666667, 0, 1, 0.01, 2.5, {}},
    {kParamOutputDecay, G::kOutputEnvelope, kDouble, "output decay", "", 0.16666666666667, 0, 1, 0.01, 2.5, {}},
    {kParamOutputSustain, G::kOutputEnvelope, kDouble, "output sustain level", "", 0.75, 0, 1, 0.01, 1, {}},
    {kParamOutputRelease, G::kOutputEnvelope, kDouble, "output release", "", 0.08333333333333, 0, 1, 0.01, 2.5, {}},
    {kParamHighPass, G::kHighPass, kDouble, "high pass filter", "Hz", kCutoffMinHz, kCutoffMinHz, kCutoffMaxHz, 1, 4, {}},
    {kParamSyncBeats, G::kTempoSync, kEnum, "tempo sync beats", "", 0, 0, 9, 1, 1, kSyncBeatsTexts},
    {kParamSyncFilterEnv, G::kTempoSync, kBool, "tempo sync filter envelope", "", 0, 0, 1, 1, 1, kOffOnTexts},
    {kParamSyncOutputEnv, G::kTempoSync, kBool, "tempo sync output envelope", "", 0, 0, 1, 1, 1, kOffOnTexts},
    {kParamModLfo1Scale, G::kModulationScales, kDouble, "modulation LFO 1 scale", "", 0, 0, 1, 0.01, 1, {}},
    {kParamModLfo2Scale, G::kModulationScales, kDouble, "modulation LFO 2 scale", "", 0, 0, 1, 0.01, 1, {}},
    {kParamBendRange1, G::kBendRanges, kInt, "pitch bend range 1", "st", 12, 0, 12, 1, 1, {}},
    {kParamBendRange2, G::kBendRanges, kInt, "pitch bend range 2", "st", 12, 0, 12, 1, 1, {}},
    {kParamModWheel, G::kModWheel, kDouble, "modulation wheel", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamVelocityToAmp, G::kKeyResponse, kDouble, "velocity to amp envelope scaling", "", 1, 0, 1, 0.01, 1, {}},
    {kParamVelocityToFilter, G::kKeyResponse, kDouble, "velocity to filter envelope scaling", "", 1, 0, 1, 0.01, 1, {}},
    {kParamKeyTracking, G::kKeyResponse, kDouble, "key to filter tracking", "", 0, 0, 2, 0.01, 1, {}},
    {kParamLfo2, G::kLfo2, kDouble, "LFO 2", "Hz", 0, 0, 16, 0.01, 2, {}},
    {kParamTremolo, G::kLfo2, kDouble, "tremolo", "", 0, 0, 1, 0.01, 2, {}},
    {kParamVibrato, G::kLfo2, kDouble, "vibrato", "", 0, 0, 1, 0.01, 2, {}},
    {kParamEffectRate, G::kEffects, kDouble, "effect rate", "", 0.1, 0, 1, 0.01, 2.5, {}},
    {kParamEffectDepth, G::kEffects, kDouble, "effect depth", "", 0.8, 0, 1, 0.01, 1, {}},
    {kParamPhaserFeedback, G::kEffects, kDouble, "phaser feedback", "", 0.7, 0, 1, 0.01, 1, {}},
    {kParamPhaserFreq1, G::kEffects, kDouble, "phaser frequency 1", "Hz", 3400, kPhaserMinHz, kPhaserMaxHz, 1, 3, {}},
    {kParamPhaserFreq2, G::kEffects, kDouble, "phaser frequency 2", "Hz", 110, kPhaserMinHz, kPhaserMaxHz, 1, 3, {}},
    {kParamPhaserFreq3, G::kEffects, kDouble, "phaser frequency 3", "Hz", 12000, kPhaserMinHz, kPhaserMaxHz, 1, 3, {}},
    {kParamChorusDelay, G::kEffects, kDouble, "chorus delay", "", 0.35, 0, 1, 0.01, 1.5, {}},
    {kParamChorusSpread, G::kEffects, kDouble, "chorus spread", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamEffectStereo, G::kEffects, kBool, "effect stereo", "", 1, 0, 1, 1, 1, kOffOnTexts},
    {kParamEffectLevel, G::kEffects, kDouble, "effect level (phaser/dry/chorus)", "", 0, -1, 1, 0.01, 1, {}},
    {kParamClutter, G::kNone, kEnum, "clutter", "", 0, 0, 6, 1, 1, kClutterTexts},
    {kParamDistortionFeedback, G::kDistortionFeedback, kBool, "distortion feedback", "", 1, 0, 1, 1, 1, kOffOnTexts},
    {kParamUnused, G::kNone, kBool, "unused", "", 0, 0, 1, 1, 1, kOffOnTexts},
};
// clang-format on

static_assert(std::size(kRows) == kParamCount);

}  // namespace

// The rows are static constants, so callers may keep the span. A ParamIndex works directly as a
// subscript: element kParamCutoff, 24, is the filter cutoff row.
std::span<const ParamRow> ParamTable() { return kRows; }

}  // namespace zelk
