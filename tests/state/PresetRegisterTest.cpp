/*
 * Checks the description that PresetRegister derives from a preset's oscillator tuning, and the
 * roles it says the preset suits. Each case sets the voice mode and the level and semitones of two
 * oscillators, turns them into a stored parameter array with Tuned, and compares the resulting
 * text and roles.
 */
#include "synth/PresetRegister.h"

#include <gtest/gtest.h>

#include <string>

using zelk::synth::PresetRegister;

namespace zelk {

namespace {

std::array<double, kParamCount> Tuned(double mode, double level1, int tune1, double level2,
                                      int tune2) {
  // The full shape is needed: under a shorter one StoredValues could replace the fields set here
  // with defaults.
  FactoryPreset preset{"", PresetShape::kParams0To56, {}};
  preset.patch.voiceMode = mode;
  preset.patch.osc1Level = level1;
  preset.patch.semitone1 = tune1;
  preset.patch.osc2Level = level2;
  preset.patch.semitone2 = tune2;
  return StoredValues(preset);
}

TEST(PresetRegister, FromTheSoundingOscillatorsTuning) {
  struct Case {
    double mode, level1;
    int tune1;
    double level2;
    int tune2;
    const char* text;
    bool pitchedRole;  // fits a key, lead or pad
  };
  // A tuning of 12 semitones counts as the key itself, so 11 is 1 semitone below, 7 is 5 below, 0
  // an octave and -12 two octaves.
  const Case cases[] = {
      {kVoicePoly8, 0.5, 12, 0.5, 12, "sounds at the key", true},
      {kVoicePoly8, 0.5, 12, 0.5, 0, "sounds at the key and an octave below", true},
      {kVoicePoly8, 0.5, 12, 0.5, 11, "sounds at the key and 1 semitone below", true},
      {kVoicePoly8, 0.5, 0, 0.5, 0, "sounds an octave below the key", false},
      {kVoicePoly8, 0.5, 12, 0.5, -12, "sounds at the key and two octaves below", false},
      {kVoicePoly8, 0.5, 0, 0.5, 7, "sounds 5 semitones below the key and an octave below", false},
      // A silent oscillator does not count.
      {kVoiceMono, 0.5, 12, 0, -12, "sounds at the key", true},
      {kVoiceNoise, 0.5, 12, 0.5, 12, "unpitched", false},
  };
  for (const Case& c : cases) {
    const PresetRegister reg =
        PresetRegister::Of(Tuned(c.mode, c.level1, c.tune1, c.level2, c.tune2));
    EXPECT_EQ(reg.Text(), c.text);
    EXPECT_EQ(reg.Suits(PresetRole::kPitched), c.pitchedRole) << c.text;
    // These two roles are open to every case, even the unpitched noise.
    EXPECT_TRUE(reg.Suits(PresetRole::kLow)) << c.text;
    EXPECT_TRUE(reg.Suits(PresetRole::kEffect)) << c.text;
  }
}

}  // namespace

}  // namespace zelk
