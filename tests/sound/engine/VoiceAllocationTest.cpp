/*
 * Plays keys through the plug-in and then reads the engine's voices directly, to pin down which
 * voice a key gets in each voice mode and when that voice lets go. The expected voice numbers
 * follow from the order of the keys, so an added or reordered key shifts them. Releases are judged
 * at once from the voice's state, or after rendering enough frames for the envelope to run out.
 */
#include <algorithm>
#include <cmath>

#include "synth/engine/voice/RandomSource.h"
#include "tests/sound/engine/EngineFixture.h"

using zelk::engine::RandomSource;
using zelk::engine::Voice;
using zelk::engine::VoiceAllocator;

namespace zelk {

namespace {

class VoiceAllocation : public EngineFixture {};

TEST_F(VoiceAllocation, Poly8StealsTheOldestEvenWhenOthersRelease) {
  SetParam(kParamVoiceMode, kVoicePoly8);
  for (int i = 0; i < 8; ++i) On(60 + i);
  Off(62);  // voice 2 releases; voice 0 is older and still held
  ASSERT_TRUE(VoiceAt(2).IsReleasing());
  // The ninth key finds voices 0 to 7 taken by keys 60 to 67. Age alone decides: voice 0 gives up
  // its held key, while voice 2 fades on with 62.
  On(72);
  EXPECT_EQ(VoiceAt(0).note, 72);
  EXPECT_EQ(VoiceAt(2).note, 62);
  // Poly8 must not spill into the upper eight voices, even when it has to steal.
  for (int i = 8; i < 16; ++i) EXPECT_FALSE(VoiceAt(i).IsActive()) << i;
}

TEST_F(VoiceAllocation, Poly16TakesTheFirstFreeVoiceBeforeAReleasingOne) {
  SetParam(kParamVoiceMode, kVoicePoly16);
  // With no release time, key 65 (voice 5, as 60 + 5) ends completely within the rendered frames
  // and leaves a hole among the held voices.
  SetParam(kParamOutputRelease, 0.0);
  for (int i = 0; i < 7; ++i) On(60 + i);
  Off(65);
  Render(1024);
  ASSERT_FALSE(VoiceAt(5).IsActive());
  // A long release now keeps voice 0 fading when key 70 arrives, so the test can tell a free voice
  // from a releasing one. Voices 7 to 15 are free too; the lowest free one, 5, must win.
  SetParam(kParamOutputRelease, 1.0);
  Off(60);
  ASSERT_TRUE(VoiceAt(0).IsReleasing());
  On(70);
  EXPECT_EQ(VoiceAt(5).note, 70);
  EXPECT_EQ(VoiceAt(0).note, 60);
}

TEST_F(VoiceAllocation, MonoReturnsToTheHeldNote) {
  struct Case {
    double portamento;
    bool glides;
  };
  for (const Case c : {Case{0.0, false}, Case{0.5, true}}) {
    SCOPED_TRACE(c.portamento);
    // GoogleTest sets the fixture up once per test, so each case repeats it by hand to avoid
    // inheriting the other's keys and parameters.
    SetUp();
    SetParam(kParamVoiceMode, kVoiceMono);
    SetParam(kParamPortamento, c.portamento);
    // Without attack and decay the envelope is sustaining after the render, which the legato check
    // below needs as its starting point.
    SetParam(kParamOutputAttack, 0.0);
    SetParam(kParamOutputDecay, 0.0);
    On(60);
    Render(2048);
    ASSERT_TRUE(VoiceAt(0).outputEnvelope.IsSustaining());
    On(64);
    // Legato keeps the envelope holding; otherwise it fades out for the new attack.
    EXPECT_EQ(VoiceAt(0).outputEnvelope.IsSustaining(), c.glides);
    EXPECT_EQ(VoiceAt(0).note, 64);
    // Key 60 is still down, so the one voice goes back to it instead of releasing, and glides
    // there only when portamento is on.
    Off(64);
    EXPECT_EQ(VoiceAt(0).note, 60);
    EXPECT_TRUE(VoiceAt(0).IsBusy());
    EXPECT_EQ(VoiceAt(0).glideCountdown > 0, c.glides);
    EXPECT_EQ(VoiceAt(0).oscillator1.GlideOffset() != 0.0, c.glides);
    EXPECT_EQ(ActiveCount(), 1);
    Off(60);
    EXPECT_TRUE(VoiceAt(0).IsReleasing());
  }
}

TEST_F(VoiceAllocation, DuoAlternatesBetweenItsTwoVoices) {
  SetParam(kParamVoiceMode, kVoiceDuo);
  EXPECT_TRUE(VoiceAt(0).oscillator2.IsMuted());
  EXPECT_TRUE(VoiceAt(1).oscillator1.IsMuted());
  On(60);
  EXPECT_EQ(VoiceAt(0).note, 60);
  On(64);
  EXPECT_EQ(VoiceAt(1).note, 64);
  // Voice 1 took the last key, so the third goes to voice 0 and 64 sounds on.
  On(67);
  EXPECT_EQ(VoiceAt(0).note, 67);
  EXPECT_EQ(VoiceAt(1).note, 64);
  // Leaving duo must unmute both oscillators, or these voices would play later notes with half
  // their sound.
  SetParam(kParamVoiceMode, kVoicePoly16);
  EXPECT_FALSE(VoiceAt(0).oscillator2.IsMuted());
  EXPECT_FALSE(VoiceAt(1).oscillator1.IsMuted());
}

TEST_F(VoiceAllocation, Unison4DetunesFromGaussianDraws) {
  SetParam(kParamVoiceMode, kVoiceUnison4);
  SetParam(kParamDrive, 10.0);
  synth.Engine().Random().Seed(77);
  On(60);
  // A twin generator with the engine's seed predicts the detunes, so the engine must draw once per
  // extra voice, in voice order, and nothing for voice 0.
  RandomSource expected;
  expected.Seed(77);
  const double scales[] = {1.0, 1.33, 1.33};
  EXPECT_EQ(VoiceAt(0).detune, 0.0);
  for (int i = 1; i <= 3; ++i) {
    // A draw of 2.0 counts as 1.5, which detunes voice 1 by 0.3 and voices 2 and 3 by 0.399.
    const double g = std::clamp(expected.CachedGaussian(), -1.5, 1.5);
    EXPECT_DOUBLE_EQ(VoiceAt(i).detune, g * 0.2 * scales[i - 1]) << i;
    EXPECT_EQ(VoiceAt(i).note, 60);
  }
  EXPECT_EQ(ActiveCount(), 4);
  // The gain is one over the root of the voice count: 1 / sqrt(4).
  EXPECT_DOUBLE_EQ(State().voiceGain, 0.5);
}

TEST_F(VoiceAllocation, Poly16ToUnison2KeepsTheNewestNoteOnTwoVoices) {
  SetParam(kParamVoiceMode, kVoicePoly16);
  for (int i = 0; i < 6; ++i) On(60 + i);
  SetParam(kParamVoiceMode, kVoiceUnison2);
  int playing = 0;
  for (const Voice& voice : State().voices) {
    if (!voice.IsActive()) continue;
    // Key 65 was pressed last; the five older notes must be gone, not merely fading.
    EXPECT_EQ(voice.note, 65);
    ++playing;
  }
  EXPECT_EQ(playing, 2);
  EXPECT_DOUBLE_EQ(State().voiceGain, 1.0 / std::sqrt(2.0));
}

TEST_F(VoiceAllocation, SustainPedal) {
  SetParam(kParamVoiceMode, kVoicePoly16);
  Send(0xB0, 64, 127);
  On(60);
  Off(60);
  const VoiceAllocator& keys = synth.Engine().Allocator();
  EXPECT_TRUE(keys.PedalHeld(60));
  EXPECT_TRUE(VoiceAt(0).IsBusy());
  // Pressed again: no longer pedal-held, and a voice of its own starts.
  On(60);
  EXPECT_FALSE(keys.PedalHeld(60));
  EXPECT_EQ(VoiceAt(1).note, 60);
  EXPECT_GT(VoiceAt(1).age, VoiceAt(0).age);
  Off(60);
  // Forgets the earlier key reports so that only those caused by lifting the pedal are counted:
  // one for key 60, though two voices were playing it.
  synth.keyStates.clear();
  Send(0xB0, 64, 0);
  EXPECT_TRUE(VoiceAt(0).IsReleasing());
  EXPECT_TRUE(VoiceAt(1).IsReleasing());
  EXPECT_EQ(keys.KeyStamp(60), 0);
  ASSERT_EQ(synth.keyStates.size(), 1u);
  EXPECT_EQ(synth.keyStates[0], std::make_pair(60, false));
}

// A key released around a program change, a voice-mode change or a reset must not leave a
// voice sounding.
TEST_F(VoiceAllocation, NoVoiceOutlivesItsKeyAcrossChanges) {
  enum Change { kProgram, kMode, kReset };
  for (const Change change : {kProgram, kMode, kReset}) {
    SCOPED_TRACE(change);
    SetUp();
    SetParam(kParamVoiceMode, kVoicePoly16);
    On(60);
    On(64);
    switch (change) {
      case kProgram:
        Send(0xC0, 3, 0);
        break;
      case kMode:
        SetParam(kParamVoiceMode, kVoiceUnison4);
        break;
      case kReset:
        synth.Restart();
        break;
    }
    Off(64);
    Off(60);
    // Released voices now end within the render, so one still active afterwards has lost track of
    // its key.
    SetParam(kParamOutputRelease, 0.0);
    Render(2048);
    EXPECT_EQ(ActiveCount(), 0);
  }
}

}  // namespace

}  // namespace zelk
