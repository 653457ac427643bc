#include "synth/ParamTable.h"

#include <iterator>

namespace zelk {

namespace {

constexpr ValueText kOffOnTexts[] = {{0, "off"}, {1, "on"}};

constexpr ValueText kVoiceModeTexts[] = {
    {kVoicePoly16, "poly 16"},   {kVoicePoly8, "poly 8"},          {kVoiceDuo, "duo"},
    {kVoiceUnison8, "unison 8"}, {kVoiceUnison4, "unison 4"},      {kVoiceUnison2, "unison 2"},
    {kVoiceMono, "mono"},        {kVoiceNoise, "noise generator"},
};

constexpr ValueText kShapeTexts[] = {{kShapeSaw, "saw"}, {kShapePulse, "pulse"}};

constexpr ValueText kFilterTypeTexts[] = {
    {kFilterBandPassNarrow, "band pass narrow"},
    {kFilterBandPassWide, "band pass wide"},
    {kFilterLowPass, "low pass"},
};

constexpr ValueText kSyncBeatsTexts[] = {
    {kSyncOff, "off"},          {kSync2, "2"},      {kSync1And1Half, "1 1/2"},
    {kSync1And1Third, "1 1/3"}, {kSync1, "1"},      {kSync3Quarters, "3/4"},
    {kSync2Thirds, "2/3"},      {kSyncHalf, "1/2"}, {kSyncThird, "1/3"},
    {kSyncQuarter, "1/4"},
};

constexpr ValueText kClutterTexts[] = {
    {kClutterPuff, "puff"},   {kClutterLick, "lick"},     {kClutterQuack, "quack"},
    {kClutterPluck, "pluck"}, {kClutterScrawl, "scrawl"}, {kClutterPlug, "plug"},
    {kClutterGrog, "grog"},
};

constexpr ParamKind kBool = ParamKind::Bool;
constexpr ParamKind kInt = ParamKind::Int;
constexpr ParamKind kEnum = ParamKind::Enum;
constexpr ParamKind kDouble = ParamKind::Double;

// The envelope-time defaults are these decimals, not the fractions 1/15, 1/6 and 1/12.
constexpr ParamRow kRows[] = {
    // index, kind, name, label, default, min, max, step, curve, value texts
    {kParamDrive, kDouble, "drive", "", 2.5, 0, 10, 0.01, 1, {}},
    {kParamOutputVolume, kDouble, "output volume", "", 5, 0, 10, 0.01, 1.5, {}},
    {kParamVoiceMode, kEnum, "voice mode", "", 1, 0, 7, 1, 1, kVoiceModeTexts},
    {kParamPortamento, kDouble, "portamento", "", 0, 0, 1, 0.01, 3, {}},
    {kParamLfo, kDouble, "LFO", "Hz", 0, 0, 16, 0.01, 2, {}},
    {kParamOsc1Level, kDouble, "oscillator 1 level", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamShape1, kEnum, "shape 1", "", 0, 0, 1, 1, 1, kShapeTexts},
    {kParamShape1Width, kDouble, "shape 1 width", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamShape1WidthMod, kDouble, "shape width 1 modulation", "", 0, 0, 1, 0.01, 1, {}},
    {kParamSemitone1, kInt, "semitone tune 1", "st", 0, -12, 12, 1, 1, {}},
    {kParamOsc2Level, kDouble, "oscillator 2 level", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamShape2, kEnum, "shape 2", "", 1, 0, 1, 1, 1, kShapeTexts},
    {kParamShape2Width, kDouble, "shape 2 width", "", 0.25, 0, 1, 0.01, 1, {}},
    {kParamFineTune2Mod, kDouble, "fine tune 2 modulation", "", 0, 0, 1, 0.01, 2, {}},
    {kParamSemitone2, kInt, "semitone tune 2", "st", 0, -12, 12, 1, 1, {}},
    {kParamFineTune2, kInt, "fine tune 2", "cents", 0, -50, 50, 1, 1, {}},
    {kParamFilterHold, kDouble, "filter hold", "", 0, 0, 1, 0.01, 2.5, {}},
    {kParamFilterAttack, kDouble, "filter attack", "", 0.06666666666667, 0, 1, 0.01, 2.5, {}},
    {kParamFilterDecay, kDouble, "filter decay", "", 0.16666666666667, 0, 1, 0.01, 2.5, {}},
    {kParamFilterSustain, kDouble, "filter sustain level", "", 0.75, 0, 1, 0.01, 1, {}},
    {kParamFilterRelease, kDouble, "filter release", "", 0.08333333333333, 0, 1, 0.01, 2.5, {}},
    {kParamCutoffModSource,
     kDouble,
     "cutoff modulation source (LFO/ADSR)",
     "",
     0.5,
     0,
     1,
     0.01,
     1,
     {}},
    {kParamFilterType, kEnum, "filter type", "", 2, 0, 2, 1, 1, kFilterTypeTexts},
    {kParamResonance, kDouble, "filter resonance", "", 0, 0, 1, 0.01, 2, {}},
    {kParamCutoff,
     kDouble,
     "filter cutoff frequency",
     "Hz",
     kCutoffMaxHz,
     kCutoffMinHz,
     kCutoffMaxHz,
     1,
     3,
     {}},
    {kParamCutoffModAmount, kDouble, "cutoff modulation amount", "", 0.25, 0, 1, 0.01, 2, {}},
    {kParamOutputAttack, kDouble, "output attack", "", 0.06666666666667, 0, 1, 0.01, 2.5, {}},
    {kParamOutputDecay, kDouble, "output decay", "", 0.16666666666667, 0, 1, 0.01, 2.5, {}},
    {kParamOutputSustain, kDouble, "output sustain level", "", 0.75, 0, 1, 0.01, 1, {}},
    {kParamOutputRelease, kDouble, "output release", "", 0.08333333333333, 0, 1, 0.01, 2.5, {}},
    {kParamHighPass,
     kDouble,
     "high pass filter",
     "Hz",
     kCutoffMinHz,
     kCutoffMinHz,
     kCutoffMaxHz,
     1,
     4,
     {}},
    {kParamSyncBeats, kEnum, "tempo sync beats", "", 0, 0, 9, 1, 1, kSyncBeatsTexts},
    {kParamSyncFilterEnv, kBool, "tempo sync filter envelope", "", 0, 0, 1, 1, 1, kOffOnTexts},
    {kParamSyncOutputEnv, kBool, "tempo sync output envelope", "", 0, 0, 1, 1, 1, kOffOnTexts},
    {kParamModLfo1Scale, kDouble, "modulation LFO 1 scale", "", 0, 0, 1, 0.01, 1, {}},
    {kParamModLfo2Scale, kDouble, "modulation LFO 2 scale", "", 0, 0, 1, 0.01, 1, {}},
    {kParamBendRange1, kInt, "pitch bend range 1", "st", 12, 0, 12, 1, 1, {}},
    {kParamBendRange2, kInt, "pitch bend range 2", "st", 12, 0, 12, 1, 1, {}},
    {kParamModWheel, kDouble, "modulation wheel", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamVelocityToAmp, kDouble, "velocity to amp envelope scaling", "", 1, 0, 1, 0.01, 1, {}},
    {kParamVelocityToFilter,
     kDouble,
     "velocity to filter envelope scaling",
     "",
     1,
     0,
     1,
     0.01,
     1,
     {}},
    {kParamKeyTracking, kDouble, "key to filter tracking", "", 0, 0, 2, 0.01, 1, {}},
    {kParamLfo2, kDouble, "LFO 2", "Hz", 0, 0, 16, 0.01, 2, {}},
    {kParamTremolo, kDouble, "tremolo", "", 0, 0, 1, 0.01, 2, {}},
    {kParamVibrato, kDouble, "vibrato", "", 0, 0, 1, 0.01, 2, {}},
    {kParamEffectRate, kDouble, "effect rate", "", 0.1, 0, 1, 0.01, 2.5, {}},
    {kParamEffectDepth, kDouble, "effect depth", "", 0.8, 0, 1, 0.01, 1, {}},
    {kParamPhaserFeedback, kDouble, "phaser feedback", "", 0.7, 0, 1, 0.01, 1, {}},
    {kParamPhaserFreq1, kDouble, "phaser frequency 1", "Hz", 3400, 10, 18000, 1, 3, {}},
    {kParamPhaserFreq2, kDouble, "phaser frequency 2", "Hz", 110, 10, 18000, 1, 3, {}},
    {kParamPhaserFreq3, kDouble, "phaser frequency 3", "Hz", 12000, 10, 18000, 1, 3, {}},
    {kParamChorusDelay, kDouble, "chorus delay", "", 0.35, 0, 1, 0.01, 1.5, {}},
    {kParamChorusSpread, kDouble, "chorus spread", "", 0.5, 0, 1, 0.01, 1, {}},
    {kParamEffectStereo, kBool, "effect stereo", "", 1, 0, 1, 1, 1, kOffOnTexts},
    {kParamEffectLevel, kDouble, "effect level (phaser/dry/chorus)", "", 0, -1, 1, 0.01, 1, {}},
    {kParamClutter, kEnum, "clutter", "", 0, 0, 6, 1, 1, kClutterTexts},
    {kParamDistortionFeedback, kBool, "distortion feedback", "", 1, 0, 1, 1, 1, kOffOnTexts},
    {kParamUnused, kBool, "unused", "", 0, 0, 1, 1, 1, kOffOnTexts},
};

static_assert(std::size(kRows) == kParamCount);

}  // namespace

std::span<const ParamRow> ParamTable() { return kRows; }

}  // namespace zelk
