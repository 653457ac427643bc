/*
 * Turns the factory presets, written as structs of named fields, into values indexed by parameter.
 * ListedPairs reads a patch as an array and keeps the entries that ShapeLists admits for the
 * preset's shape; StoredValues lays those pairs over the table defaults to give the full contents
 * of a slot. Both rest on field i of the patch being parameter i, which the compile-time checks
 * enforce. The bank is constant, and no call keeps state for the next one.
 */
#include "synth/FactoryBank.h"

#include <bit>
#include <cstddef>
#include <iterator>

namespace zelk {

namespace {

// The array takes its length from the included entries, and their order is the slot order.
constexpr FactoryPreset kBank[] = {
#include "synth/FactoryPresets.inc"
};

// Adding a preset to the include, or dropping one, stops the build until the count in the header
// is changed to match.
static_assert(std::size(kBank) == kFactoryPresetCount);

using PatchValues = std::array<double, kListableParamCount>;

// The patch is read as an array indexed by parameter, so each field must sit at its index.
constexpr bool FieldAt(std::size_t offset, ParamIndex index) {
  // With 8-byte doubles, the field for parameter 4 must start at byte 4 * 8 = 32.
  return offset == static_cast<std::size_t>(index) * sizeof(double);
}

// std::bit_cast in ListedPairs demands equal sizes. Equal sizes would not reveal two swapped
// fields, since every field is a double, so each field's position is checked as well.
static_assert(sizeof(PresetPatch) == sizeof(PatchValues));
static_assert(FieldAt(offsetof(PresetPatch, drive), kParamDrive));
static_assert(FieldAt(offsetof(PresetPatch, outputVolume), kParamOutputVolume));
static_assert(FieldAt(offsetof(PresetPatch, voiceMode), kParamVoiceMode));
static_assert(FieldAt(offsetof(PresetPatch, portamento), kParamPortamento));
static_assert(FieldAt(offsetof(PresetPatch, lfo), kParamLfo));
static_assert(FieldAt(offsetof(PresetPatch, osc1Level), kParamOsc1Level));
static_assert(FieldAt(offsetof(PresetPatch, shape1), kParamShape1));
static_assert(FieldAt(offsetof(PresetPatch, shape1Width), kParamShape1Width));
static_assert(FieldAt(offsetof(PresetPatch, shape1WidthMod), kParamShape1WidthMod));
static_assert(FieldAt(offsetof(PresetPatch, semitone1), kParamSemitone1));
static_assert(FieldAt(offsetof(PresetPatch, osc2Level), kParamOsc2Level));
static_assert(FieldAt(offsetof(PresetPatch, shape2), kParamShape2));
static_assert(FieldAt(offsetof(PresetPatch, shape2Width), kParamShape2Width));
static_assert(FieldAt(offsetof(PresetPatch, fineTune2Mod), kParamFineTune2Mod));
static_assert(FieldAt(offsetof(PresetPatch, semitone2), kParamSemitone2));
static_assert(FieldAt(offsetof(PresetPatch, fineTune2), kParamFineTune2));
static_assert(FieldAt(offsetof(PresetPatch, filterHold), kParamFilterHold));
static_assert(FieldAt(offsetof(PresetPatch, filterAttack), kParamFilterAttack));
static_assert(FieldAt(offsetof(PresetPatch, filterDecay), kParamFilterDecay));
static_assert(FieldAt(offsetof(PresetPatch, filterSustain), kParamFilterSustain));
static_assert(FieldAt(offsetof(PresetPatch, filterRelease), kParamFilterRelease));
static_assert(FieldAt(offsetof(PresetPatch, cutoffModSource), kParamCutoffModSource));
static_assert(FieldAt(offsetof(PresetPatch, filterType), kParamFilterType));
static_assert(FieldAt(offsetof(PresetPatch, resonance), kParamResonance));
static_assert(FieldAt(offsetof(PresetPatch, cutoff), kParamCutoff));
static_assert(FieldAt(offsetof(PresetPatch, cutoffModAmount), kParamCutoffModAmount));
static_assert(FieldAt(offsetof(PresetPatch, outputAttack), kParamOutputAttack));
static_assert(FieldAt(offsetof(PresetPatch, outputDecay), kParamOutputDecay));
static_assert(FieldAt(offsetof(PresetPatch, outputSustain), kParamOutputSustain));
static_assert(FieldAt(offsetof(PresetPatch, outputRelease), kParamOutputRelease));
static_assert(FieldAt(offsetof(PresetPatch, highPass), kParamHighPass));
static_assert(FieldAt(offsetof(PresetPatch, syncBeats), kParamSyncBeats));
static_assert(FieldAt(offsetof(PresetPatch, syncFilterEnv), kParamSyncFilterEnv));
static_assert(FieldAt(offsetof(PresetPatch, syncOutputEnv), kParamSyncOutputEnv));
static_assert(FieldAt(offsetof(PresetPatch, modLfo1Scale), kParamModLfo1Scale));
static_assert(FieldAt(offsetof(PresetPatch, modLfo2Scale), kParamModLfo2Scale));
static_assert(FieldAt(offsetof(PresetPatch, bendRange1), kParamBendRange1));
static_assert(FieldAt(offsetof(PresetPatch, bendRange2), kParamBendRange2));
static_assert(FieldAt(offsetof(PresetPatch, modWheel), kParamModWheel));
static_assert(FieldAt(offsetof(PresetPatch, velocityToAmp), kParamVelocityToAmp));
static_assert(FieldAt(offsetof(PresetPatch, velocityToFilter), kParamVelocityToFilter));
static_assert(FieldAt(offsetof(PresetPatch, keyTracking), kParamKeyTracking));
static_assert(FieldAt(offsetof(PresetPatch, lfo2), kParamLfo2));
static_assert(FieldAt(offsetof(PresetPatch, tremolo), kParamTremolo));
static_assert(FieldAt(offsetof(PresetPatch, vibrato), kParamVibrato));
static_assert(FieldAt(offsetof(PresetPatch, effectRate), kParamEffectRate));
static_assert(FieldAt(offsetof(PresetPatch, effectDepth), kParamEffectDepth));
static_assert(FieldAt(offsetof(PresetPatch, phaserFeedback), kParamPhaserFeedback));
static_assert(FieldAt(offsetof(PresetPatch, phaserFreq1), kParamPhaserFreq1));
static_assert(FieldAt(offsetof(PresetPatch, phaserFreq2), kParamPhaserFreq2));
static_assert(FieldAt(offsetof(PresetPatch, phaserFreq3), kParamPhaserFreq3));
static_assert(FieldAt(offsetof(PresetPatch, chorusDelay), kParamChorusDelay));
static_assert(FieldAt(offsetof(PresetPatch, chorusSpread), kParamChorusSpread));
static_assert(FieldAt(offsetof(PresetPatch, effectStereo), kParamEffectStereo));
static_assert(FieldAt(offsetof(PresetPatch, effectLevel), kParamEffectLevel));
static_assert(FieldAt(offsetof(PresetPatch, clutter), kParamClutter));
// The last field starts at 56 * 8 = 448 and ends at 456, the size of 57 doubles.
static_assert(FieldAt(offsetof(PresetPatch, distortionFeedback), kParamDistortionFeedback));

}  // namespace

// The span refers to constant static data, so it stays valid for the whole run.
std::span<const FactoryPreset> FactoryBank() { return kBank; }

// The shape alone decides, not the patch values: a field left at its member default is still
// listed when the shape covers it.
bool ShapeLists(PresetShape shape, int index) {
  // The tests below only bound the index from above, so without this line -1 would count as
  // listed.
  if (index < 0) return false;
  switch (shape) {
    case PresetShape::kParams0To56:
      return index <= kParamDistortionFeedback;
    case PresetShape::kParams0To55:
      return index <= kParamClutter;
    case PresetShape::kParams0To44And55:
      // Admits 46 parameters: 0 to 44, then 55 on its own.
      return index <= kParamVibrato || index == kParamClutter;
    case PresetShape::kNoParams:
      return false;
  }
  // Reached only by a value that matches no enumerator; such a shape lists nothing.
  return false;
}

std::vector<ParamPair> ListedPairs(const FactoryPreset& preset) {
  // Copies the patch's bytes into an array so that the loop can pick a field by parameter index.
  const auto values = std::bit_cast<PatchValues>(preset.patch);
  std::vector<ParamPair> pairs;
  for (int i = 0; i < kListableParamCount; ++i) {
    // Depending on the shape, this keeps 57, 56, 46 or 0 pairs.
    if (ShapeLists(preset.shape, i)) pairs.push_back({i, values[i]});
  }
  return pairs;
}

std::array<double, kParamCount> StoredValues(const FactoryPreset& preset) {
  std::array<double, kParamCount> values{};
  const auto table = ParamTable();
  // Starting from the defaults gives every entry a value, including 57, which no shape lists. The
  // lookup is by row position, so it needs the table in index order.
  for (int i = 0; i < kParamCount; ++i) values[i] = table[i].defaultValue;
  // Listed values replace the defaults without limiting, so one above its range appears in the
  // result as written.
  for (const ParamPair& pair : ListedPairs(preset)) values[pair.index] = pair.value;
  return values;
}

}  // namespace zelk
