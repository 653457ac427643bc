/*
 * Checks the built-in presets against expectations written out here by hand: slot names, which
 * parameters each preset lists, and the complete values of three presets. ListedPairs gives the
 * pairs a preset's shape names, while StoredValues gives the full parameter array, with defaults
 * where the list is silent. The helpers turn a preset name into its expected shape and that shape
 * into its expected indices, so the bank is compared with a second statement of the same facts. A
 * deliberate change to the bank needs the matching edit here.
 */
#include "synth/FactoryBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace zelk {

namespace {

// The position is the slot number. The order is not strictly alphabetical ("Jomei" comes before
// "Hitchco2K", "Zelkn" before "Oluberance"), so the list must not be sorted. A name too few would
// leave a null pointer at the end, which matches no preset name.
const char* const kSlotNames[kFactoryPresetCount] = {
    "Accept No Substitute",
    "Anemic Adventurer",
    "Bassface",
    "Bassline Charlie",
    "Big Block",
    "Blasted Heath",
    "Bone Saw",
    "Bright Layer",
    "By The Numbers",
    "Cantcello",
    "Captain M. Organ",
    "Carp",
    "Champeen",
    "Chorus Lead",
    "Contrabass Con Res",
    "Dearly Beloved",
    "Disco Dollies",
    "Divided Loyalties",
    "Dust My Cones",
    "Fearski",
    "Four Thousand Holes",
    "French Stone",
    "GDR Bass",
    "Geigerman",
    "Git",
    "Glue Lead",
    "Greasy Benson",
    "Guacamole",
    "Gummibass",
    "Inverted World Order",
    "Ixaka",
    "Jomei",
    "Hitchco2K",
    "I Beefer",
    "Insect Overlords",
    "ISO Standard Brass",
    "Kickitat",
    "King Of Thin",
    "Lunar Whistle",
    "Make Weird Noises While I Tune",
    "Miriodica",
    "Mismatched Bells",
    "Moody Bastard",
    "Moped Organ",
    "M/W/O",
    "Nasal Lead",
    "Noughties Tension",
    "Oily Brass Doorknob",
    "Zelkn",
    "Oluberance",
    "OMG it's OMD",
    "One Finger Salute",
    "Overweight",
    "Paper Cut",
    "Programming Baseline",
    "Quy",
    "Remixer X",
    "Risotechnor",
    "Rough Strings",
    "Rum Runner",
    "Sand In Your White Linen",
    "Saurian Brandy",
    "Scanners",
    "Schweinway",
    "Sell The Riff",
    "Sericulture",
    "Servelan",
    "Set Phasers To Disembowel",
    "Shakedown",
    "Sheffield",
    "Shortwave Noise",
    "Sinister Duck",
    "Snout",
    "Soviet Domination",
    "St. Zelk",
    "Taiga Pad",
    "Tiny Zeus",
    "Triple Threat",
    "Unicorn",
    "We Don't Feel Like You Do",
    "White Face Blue Lipstick",
    "Wooly Piano",
    "Working Chorus Girl",
    "Wow Peaks",
    "Yak Butter",
};

// Presets whose list ends at kParamClutter and so leaves out kParamDistortionFeedback.
const std::set<std::string> kListsTo55 = {
    "Accept No Substitute",
    "Bassline Charlie",
    "Big Block",
    "Bone Saw",
    "Bright Layer",
    "Chorus Lead",
    "Dust My Cones",
    "GDR Bass",
    "Geigerman",
    "Glue Lead",
    "Greasy Benson",
    "Guacamole",
    "Ixaka",
    "Kickitat",
    "Make Weird Noises While I Tune",
    "Moody Bastard",
    "Moped Organ",
    "Zelkn",
    "One Finger Salute",
    "Overweight",
    "Programming Baseline",
    "Rum Runner",
    "Scanners",
    "Set Phasers To Disembowel",
};
// Presets that list everything up to kParamVibrato, then skip to kParamClutter.
const std::set<std::string> kListsTo44And55 = {"Dearly Beloved", "Lunar Whistle", "Servelan",
                                               "Soviet Domination"};
const std::set<std::string> kListsNothing = {"Rough Strings"};

// The three sets share no name, so the order of the tests does not matter. A name found in none of
// them, a misspelt one included, is expected to have the full list.
PresetShape ExpectedShape(const std::string& name) {
  if (kListsTo55.count(name)) return PresetShape::kParams0To55;
  if (kListsTo44And55.count(name)) return PresetShape::kParams0To44And55;
  if (kListsNothing.count(name)) return PresetShape::kNoParams;
  return PresetShape::kParams0To56;
}

// Builds the list from the parameter constants instead of asking ShapeLists, so a mistake there
// cannot hide itself. kNoParams matches no clause and gives an empty vector.
std::vector<int> ExpectedIndices(PresetShape shape) {
  std::vector<int> indices;
  for (int i = 0; i <= kParamDistortionFeedback; ++i) {
    const bool listed =
        shape == PresetShape::kParams0To56 ||
        (shape == PresetShape::kParams0To55 && i <= kParamClutter) ||
        (shape == PresetShape::kParams0To44And55 && (i <= kParamVibrato || i == kParamClutter));
    if (listed) indices.push_back(i);
  }
  return indices;
}

// Every field of a preset's sheet, listed or not, in index order.
std::vector<double> SheetValues(const FactoryPreset& preset) {
  // Putting the same patch under the full shape makes ListedPairs report the fields that the
  // preset's own shape holds back.
  const FactoryPreset all{preset.name, PresetShape::kParams0To56, preset.patch};
  std::vector<double> values;
  for (const ParamPair& pair : ListedPairs(all)) values.push_back(pair.value);
  return values;
}

// An unknown name marks the test as failed but still returns slot 0, so the caller has a valid
// reference and runs on.
const FactoryPreset& PresetNamed(const std::string& name) {
  for (const FactoryPreset& preset : FactoryBank()) {
    if (name == preset.name) return preset;
  }
  ADD_FAILURE() << "no preset " << name;
  return FactoryBank()[0];
}

TEST(FactoryBank, FillsTheSlotsInOrder) {
  // Fatal on a mismatch, because the loop below indexes the bank up to kFactoryPresetCount.
  ASSERT_EQ(FactoryBank().size(), static_cast<std::size_t>(kFactoryPresetCount));
  for (int i = 0; i < kFactoryPresetCount; ++i) EXPECT_STREQ(FactoryBank()[i].name, kSlotNames[i]);
}

TEST(FactoryBank, EachPresetListsWhatItsShapeNames) {
  for (const FactoryPreset& preset : FactoryBank()) {
    SCOPED_TRACE(preset.name);
    const PresetShape shape = ExpectedShape(preset.name);
    EXPECT_EQ(preset.shape, shape);
    std::vector<int> indices;
    for (const ParamPair& pair : ListedPairs(preset)) indices.push_back(pair.index);
    // Comparing whole vectors also checks the order of the pairs and that none is repeated.
    EXPECT_EQ(indices, ExpectedIndices(shape));
  }
}

// A field the list leaves out has no effect, so a sheet that sets one is a mistake.
TEST(FactoryBank, SheetsLeaveUnlistedFieldsAtTheirDefaults) {
  // An untouched patch holds the defaults of its own fields. SheetValues replaces the shape, so
  // kNoParams does not empty the result.
  const std::vector<double> defaults = SheetValues({"", PresetShape::kNoParams, {}});
  const auto table = ParamTable();
  // The defaults are stated both in the patch type and in the parameter table; this holds the two
  // together.
  for (int i = 0; i < kListableParamCount; ++i) EXPECT_EQ(defaults[i], table[i].defaultValue) << i;
  for (const FactoryPreset& preset : FactoryBank()) {
    const std::vector<double> sheet = SheetValues(preset);
    for (int i = 0; i < kListableParamCount; ++i) {
      if (!ShapeLists(preset.shape, i)) {
        EXPECT_EQ(sheet[i], defaults[i]) << preset.name << " " << i;
      }
    }
  }
}

// Collects every listed value outside its table range and compares the collection with the known
// exceptions. A new exception fails the test, and so does one that disappears. Each must also
// belong to kParamSyncBeats.
TEST(FactoryBank, ListedValuesLieInRangeButThreeTempoSyncBeats) {
  struct Stored {
    std::string name;
    double value;
    // Lets EXPECT_EQ compare the two vectors element by element.
    bool operator==(const Stored&) const = default;
  };
  std::vector<Stored> outside;
  const auto table = ParamTable();
  for (const FactoryPreset& preset : FactoryBank()) {
    for (const ParamPair& pair : ListedPairs(preset)) {
      const ParamRow& row = table[pair.index];
      if (pair.value < row.min || pair.value > row.max) {
        EXPECT_EQ(pair.index, kParamSyncBeats) << preset.name << " " << row.name;
        outside.push_back({preset.name, pair.value});
      }
    }
  }
  // In bank order (slots 3, 6 and 14), because the loop above visits the presets that way and
  // vector equality depends on order.
  const std::vector<Stored> expected = {
      {"Bassline Charlie", 10}, {"Bone Saw", 10}, {"Contrabass Con Res", 12}};
  EXPECT_EQ(outside, expected);
}

TEST(FactoryBank, ListedValuesAreWholeOrShortDecimals) {
  const auto table = ParamTable();
  for (const FactoryPreset& preset : FactoryBank()) {
    for (const ParamPair& pair : ListedPairs(preset)) {
      SCOPED_TRACE(std::string(preset.name) + " " + table[pair.index].name);
      if (table[pair.index].kind != ParamKind::kDouble) {
        // Parameters of the other kinds are kept as doubles too, so a stray fraction would
        // otherwise go unnoticed.
        EXPECT_EQ(pair.value, std::floor(pair.value));
      } else {
        // Allows at most four decimals: 0.9355 scales to 9355 and passes, while 0.12345 scales to
        // 1234.5, half a unit from a whole number, and fails. The tolerance absorbs the binary
        // rounding of the product.
        const double scaled = pair.value * 1e4;
        EXPECT_NEAR(scaled, std::round(scaled), 1e-6) << pair.value;
      }
    }
  }
}

// Values of the three presets whose every value is documented; the starred ones of the
// documentation are unlisted and come from the defaults.
TEST(FactoryBank, DocumentedPresetsAreExactlyAsWritten) {
  // The position in these arrays is the parameter index, so a value added or dropped shifts all
  // that follow. This preset lists up to kParamClutter, the 4 near the end; the 1 after it is the
  // default of kParamDistortionFeedback.
  const double accept[kParamCount] = {
      8.42, 1,    1,      0,      5.71, 0.5,    1,    0.5, 0.49, 12,     0.5, 0, 0, 0, -12,
      0,    0,    0.9355, 0.3508, 0.75, 0.7774, 1,    2,   0.71, 171.98, 1,   0, 0, 1, 0.3715,
      20,   0,    0,      0,      0,    0,      12,   12,  0.5,  1,      1,   0, 0, 0, 0,
      0.42, 0.95, 0.7,    3400,   110,  12000,  0.43, 0,   1,    1,      4,   1, 0};
  // Also lists up to kParamClutter, here 2, so the 1 behind it is again a default.
  const double baseline[kParamCount] = {
      0, 10, 0, 0, 0,     0.45, 0, 0,    0,     0,  0,     1, 0, 0, 0, 0, 0,  0,  0,   1,
      0, 1,  2, 0, 18000, 0.25, 0, 0,    1,     0,  20,    0, 0, 0, 0, 0, 12, 12, 0.5, 0,
      0, 0,  0, 0, 0,     0,    0, 0.02, 20.02, 20, 20.55, 0, 0, 0, 0, 2, 1,  0};
  // Lists positions 0 to 44 and 55. Positions 45 to 54, from 0.1 to the 0 before the 3, therefore
  // come from the defaults, as does the 1 at position 56.
  const double whistle[kParamCount] = {
      3.5,  7,    6,      0,      6.5,  0.42,   0,      0.4,  0.25,   0,   0.5, 0,
      0.25, 0,    0,      0,      0.17, 0.0605, 0.1457, 0.63, 0.1457, 1,   2,   0.94,
      350,  0.25, 0.0605, 0.1457, 0.75, 0.1457, 20,     1,    1,      0,   0.5, 0.3,
      12,   12,   0.5,    1,      1,    0,      5.6,    0.12, 0,      0.1, 0.8, 0.7,
      3400, 110,  12000,  0.35,   0.5,  1,      0,      3,    1,      0};
  const struct {
    const char* name;
    int slot;
    const double* values;
  } cases[] = {
      {"Accept No Substitute", 0, accept},
      {"Programming Baseline", 54, baseline},
      {"Lunar Whistle", 38, whistle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FactoryPreset& preset = FactoryBank()[c.slot];
    // Stops a preset that has moved to another slot from being compared with the wrong column of
    // numbers.
    ASSERT_STREQ(preset.name, c.name);
    const auto stored = StoredValues(preset);
    for (int i = 0; i < kParamCount; ++i) EXPECT_EQ(stored[i], c.values[i]) << i;
    // The listed pairs are checked apart from the stored array, so an error in StoredValues cannot
    // mask one in ListedPairs.
    for (const ParamPair& pair : ListedPairs(preset)) EXPECT_EQ(pair.value, c.values[pair.index]);
  }
}

TEST(FactoryBank, StoresWhatLoadingIsDocumentedToGive) {
  const auto table = ParamTable();
  // This preset lists nothing, so what loading stores must be the table's defaults throughout.
  const auto rough = StoredValues(PresetNamed("Rough Strings"));
  for (int i = 0; i < kParamCount; ++i) EXPECT_EQ(rough[i], table[i].defaultValue) << i;

  // This one lists kParamClutter but not the effect parameters before it: its own clutter value
  // must survive while those fall back to their defaults. kParamDistortionFeedback is unlisted too
  // and ends up at its default of 1.
  const auto beloved = StoredValues(PresetNamed("Dearly Beloved"));
  EXPECT_EQ(beloved[kParamClutter], kClutterLick);
  for (int i = kParamEffectRate; i <= kParamEffectLevel; ++i)
    EXPECT_EQ(beloved[i], table[i].defaultValue) << i;
  EXPECT_EQ(beloved[kParamDistortionFeedback], 1);

  for (const FactoryPreset& preset : FactoryBank())
    EXPECT_EQ(StoredValues(preset)[kParamUnused], 0) << preset.name;
}

// "clutter" does not reach the sound, so presets must differ in some other parameter.
TEST(FactoryBank, NoTwoPresetsSoundAlike) {
  std::vector<std::array<double, kParamCount>> sounds;
  for (const FactoryPreset& preset : FactoryBank()) {
    auto values = StoredValues(preset);
    values[kParamClutter] = 0;
    sounds.push_back(values);
  }
  // Starting b after a visits each pair once; 85 presets make 85 * 84 / 2 = 3570 comparisons. Two
  // arrays count as different as soon as one value differs, by however little.
  for (std::size_t a = 0; a < sounds.size(); ++a) {
    for (std::size_t b = a + 1; b < sounds.size(); ++b) {
      EXPECT_NE(sounds[a], sounds[b]) << FactoryBank()[a].name << " / " << FactoryBank()[b].name;
    }
  }
}

}  // namespace

}  // namespace zelk
