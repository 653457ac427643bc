/*
 * Feeds small hand-written inputs to the manual's two table readers and compares the exact text
 * that comes back. Preset comments are parsed from bank source held in string streams, with
 * refusals reported through an error string, and then cut to their first sentence. Parameter rows
 * built in the tests are turned into displayed values and ranges, and a writer given incomplete
 * notes has to refuse them before it puts anything in its stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/manual/ParamReference.h"
#include "tools/manual/PresetComments.h"

using zelk::manual::ParamNote;
using zelk::manual::ParamReference;
using zelk::manual::PresetComment;
using zelk::manual::PresetComments;

namespace zelk {

// The pieces the manual's generated chapters are made of: the sound designer's comments read
// from the bank's source, and parameter values written as the host displays them.
namespace {

// The bank's heading, set off by a blank line, must not run into the first preset's comment. Only
// the slot number and its colon are stripped: "0: Wide pad: two saws," keeps the second colon, and
// the line break before "slow swell." becomes one space.
TEST(PresetComments, JoinsCommentLinesAndPairsThemWithTheirEntries) {
  std::istringstream source(
      "// The bank, one preset per slot.\n"
      "\n"
      "// 0: Wide pad: two saws,\n"
      "// slow swell.\n"
      "{\"First\", PresetShape::kNoParams, {}},\n"
      "\n"
      "// 1: Plain.\n"
      "{\"Second\", PresetShape::kNoParams, {}},\n");
  std::vector<PresetComment> comments;
  std::string error;
  ASSERT_TRUE(PresetComments::Parse(source, comments, error)) << error;
  // Stops the test here on a wrong count, as the checks below index both elements.
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_EQ(comments[0].name, "First");
  EXPECT_EQ(comments[0].text, "Wide pad: two saws, slow swell.");
  EXPECT_EQ(comments[1].slot, 1);
  EXPECT_EQ(comments[1].text, "Plain.");
}

TEST(PresetComments, RefusesEntriesWithoutTheirComment) {
  struct Case {
    const char* source;
    const char* error;
  };
  // Slots count from 0 in source order. In the second case "B" is the second entry, so its slot is
  // 1 while its comment says 2. In the third the comment of "A" is used up by "A" and does not
  // carry over to "B".
  const Case cases[] = {
      {"{\"Bare\", PresetShape::kNoParams, {}},\n", "\"Bare\" in slot 0 has no comment"},
      {"// 0: One.\n{\"A\", x},\n// 2: Two.\n{\"B\", x},\n", "\"B\" is numbered 2, its slot is 1"},
      {"// 0: One.\n{\"A\", x},\n{\"B\", x},\n", "\"B\" in slot 1 has no comment"},
  };
  for (const Case& c : cases) {
    std::istringstream source(c.source);
    std::vector<PresetComment> comments;
    std::string error;
    EXPECT_FALSE(PresetComments::Parse(source, comments, error)) << c.source;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(PresetComments, FirstSentenceKeepsTheCharacterAndDropsStorageNotes) {
  // A full stop ends the sentence only where a space and a capital follow. The point in "5.6" has
  // no space after it and "lead. with" goes on in a small letter, so both texts come back whole,
  // as does one with no full stop.
  const std::pair<const char*, const char*> cases[] = {
      {"Acid bassline: saw on the beat. The beat setting is stored as 10.",
       "Acid bassline: saw on the beat."},
      {"Filter opening over 5.6 s, hard drive.", "Filter opening over 5.6 s, hard drive."},
      {"Mono lead. with a small letter after the dot.",
       "Mono lead. with a small letter after the dot."},
      {"No full stop", "No full stop"},
  };
  for (const auto& [text, sentence] : cases)
    EXPECT_EQ(PresetComments::FirstSentence(text), sentence);
}

TEST(ParamReference, ShowsValuesAndRangesAsTheHostDisplaysThem) {
  constexpr ValueText kModes[] = {{0, "saw"}, {1, "pulse"}};
  const ParamRow time{kParamFilterAttack,
                      ParamGroup::kFilterEnvelope,
                      ParamKind::kDouble,
                      "filter attack",
                      "",
                      0.06666666666667,
                      0,
                      1,
                      0.01,
                      2.5,
                      {}};
  const ParamRow cutoff{kParamCutoff,
                        ParamGroup::kCutoff,
                        ParamKind::kDouble,
                        "filter cutoff frequency",
                        "Hz",
                        18000,
                        10,
                        18000,
                        1,
                        3,
                        {}};
  const ParamRow semitones{kParamSemitone1,
                           ParamGroup::kTunings,
                           ParamKind::kInt,
                           "semitone tune 1",
                           "st",
                           0,
                           -12,
                           12,
                           1,
                           1,
                           {}};
  const ParamRow level{kParamEffectLevel,
                       ParamGroup::kEffects,
                       ParamKind::kDouble,
                       "effect level",
                       "",
                       0,
                       -1,
                       1,
                       0.01,
                       1,
                       {}};
  const ParamRow shape{
      kParamShape1, ParamGroup::kShape1, ParamKind::kEnum, "shape 1", "", 0, 0, 1, 1, 1, kModes};

  // The time row carries a 0.01 and shows two decimals, so 0.0667 becomes 0.07. The cutoff row
  // carries a 1 there and shows none, so 2258.75 rounds up to 2259.
  EXPECT_EQ(ParamReference::Display(time, 0.06666666666667), "0.07");
  EXPECT_EQ(ParamReference::Display(cutoff, 2258.75), "2259 Hz");
  // The expected sign is the typographic minus, not the ASCII hyphen, so the two must not be
  // swapped here.
  EXPECT_EQ(ParamReference::Display(semitones, -12), "−12 st");
  // A value that rounds to zero loses its sign: -0.001 must not show as a negative zero.
  EXPECT_EQ(ParamReference::Display(level, -0.001), "0.00");
  EXPECT_EQ(ParamReference::Display(shape, 1), "pulse");

  EXPECT_EQ(ParamReference::Range(time), "0 to 1");
  // The unit stands once, after the upper end, and whole bounds have no decimals even where values
  // show two.
  EXPECT_EQ(ParamReference::Range(cutoff), "10 to 18000 Hz");
  EXPECT_EQ(ParamReference::Range(semitones), "−12 to 12 st");
  // An enum has no numeric range to show, so its value texts are listed in order.
  EXPECT_EQ(ParamReference::Range(shape), "saw, pulse");
}

TEST(ParamReference, RefusesNotesThatMissAParameter) {
  const ParamRow rows[] = {
      {kParamDrive, ParamGroup::kDrive, ParamKind::kDouble, "drive", "", 2.5, 0, 10, 0.01, 1, {}},
      {kParamOutputVolume,
       ParamGroup::kOutputVolume,
       ParamKind::kDouble,
       "output volume",
       "",
       5,
       0,
       10,
       0.01,
       1.5,
       {}},
  };
  const char* sections[] = {"Output"};
  const ParamNote notes[] = {{kParamDrive, "Output", "Drive."}};
  // There is a note for each of the two rows, so the count check passes and the section check is
  // reached. Parameter 1, counted from 0, is the output volume, whose "Elsewhere" is not in the
  // section list.
  const ParamNote unknownSection[] = {{kParamDrive, "Output", "Drive."},
                                      {kParamOutputVolume, "Elsewhere", "Level."}};
  std::ostringstream out;
  std::string error;
  EXPECT_FALSE(ParamReference(rows, notes, sections).Write(out, error));
  EXPECT_NE(error.find("describe 1 parameters, the table has 2"), std::string::npos) << error;
  EXPECT_FALSE(ParamReference(rows, unknownSection, sections).Write(out, error));
  EXPECT_NE(error.find("parameter 1 is in no listed section"), std::string::npos) << error;
  // Both refused calls shared this stream, so neither may have written part of a chapter before
  // finding its error.
  EXPECT_TRUE(out.str().empty());
}

}  // namespace

}  // namespace zelk
