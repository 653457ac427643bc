// zelk.so playing as a host drives it: timing of notes and controllers, the host's transport
// and tempo, the output chain, MIDI through and pitch, through the AEffect callbacks only.
#include <cmath>
#include <vector>

#include "synth/ParamTable.h"
#include "tests/support/EngineAbiFixture.h"

namespace zelk {

namespace {

class EngineAbi : public EngineAbiFixture {
protected:
  // Index of the first sample whose magnitude exceeds the level, or -1 if none does.
  static int FirstAbove(const std::vector<double>& x, double level) {
    for (int i = 0; i < static_cast<int>(x.size()); ++i)
      if (std::fabs(x[i]) > level) return i;
    return -1;
  }
  // Frequency from the upward zero crossings of a wave with one rise per cycle.
  static double Frequency(const std::vector<double>& x) {
    // A crossing counts only after the wave has dipped below a tenth of its peak, so ripple around
    // zero cannot add cycles.
    const double low = -0.1 * Peak(x);
    double first = -1.0, last = -1.0;
    // Starts at -1 because the first crossing only opens the measured stretch: n crossings enclose
    // n - 1 cycles. The result needs at least two.
    int cycles = -1;
    bool armed = false;
    for (std::size_t i = 1; i < x.size(); ++i) {
      armed = armed || x[i] < low;
      if (!armed || !(x[i - 1] < 0.0 && x[i] >= 0.0)) continue;
      // Places the crossing between the samples by linear interpolation: values -1 and 3 put it a
      // quarter of a sample after i - 1.
      const double t = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
      if (first < 0.0) first = t;
      last = t;
      ++cycles;
      armed = false;
    }
    return cycles * 44100.0 / (last - first);
  }
};

// Until the note's offset the output is exactly what an instance without the note renders.
TEST_F(EngineAbi, NoteAtOffset100StartsAtSample100) {
  const PluginInstance silentInstance(Library().entry, host.Callback());
  AEffect* silent = silentInstance.Effect();
  ASSERT_NE(silent, nullptr);
  Open(silentInstance);
  for (AEffect* e : {effect, silent}) {
    Patch(e, {{kParamVoiceMode, kVoicePoly16}});
    Render(e, 4 * kBlock);
  }
  Send({{100, 0x90, 69, 100}});
  const Stereo out = Render(kBlock);
  const Stereo reference = Render(silent, kBlock);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(out.left[i], reference.left[i]) << i;
  EXPECT_NE(out.left[100], reference.left[100]);
  EXPECT_GT(Peak(out.left), 1e-3);
}

// The cutoff target changes at once, but a glide only starts with the next block, so until
// then the output is the same as without the controller.
TEST_F(EngineAbi, Controller74MidBlockGlidesFromTheNextBlock) {
  // Two instances play the same low note; before the first drift draw both are exact.
  const PluginInstance otherInstance(Library().entry, host.Callback());
  AEffect* other = otherInstance.Effect();
  ASSERT_NE(other, nullptr);
  Open(otherInstance);
  for (AEffect* e : {effect, other}) {
    Patch(e, {{kParamVoiceMode, kVoicePoly16}, {kParamCutoff, 3000.0}});
    Send(e, {{0, 0x90, 45, 100}});
  }
  EXPECT_EQ(Render(effect, kBlock).left, Render(other, kBlock).left);
  Send(effect, {{200, 0xB0, 74, 0}});
  EXPECT_EQ(Render(effect, kBlock).left, Render(other, kBlock).left);
  EXPECT_FLOAT_EQ(effect->getParameter(effect, kParamCutoff), 0.0f);
  EXPECT_NE(Render(effect, kBlock).left, Render(other, kBlock).left);
}

TEST_F(EngineAbi, TransportStopReleasesNotes) {
  Patch({{kParamVoiceMode, kVoicePoly16}, {kParamOutputRelease, 0.0}, {kParamHighPass, 2000.0}});
  Send({{0, 0x90, 60, 100}});
  double peak = 0.0;
  for (int block = 1; block <= 8; ++block) {
    host.time.samplePos = block * kBlock;
    peak = Peak(Render(kBlock).left);
  }
  EXPECT_GT(peak, 0.01);
  Render(4 * kBlock);  // the position stands still: stopped
  // What is left is the output's DC blocker settling, some 100 dB under full scale.
  EXPECT_LT(Peak(Render(kBlock).left), 1e-4);
}

TEST_F(EngineAbi, TempoSyncQuarterAt120BpmRepeatsEvery5512Samples) {
  Patch({{kParamVoiceMode, kVoicePoly16},
         {kParamSyncBeats, kSyncQuarter},
         {kParamSyncOutputEnv, 1.0},
         {kParamOutputAttack, 0.0},
         {kParamOutputDecay, 0.001},
         {kParamOutputSustain, 0.0},
         {kParamHighPass, 2000.0}});
  host.time.tempo = 120.0;
  host.time.samplePos = 0;
  Send({{0, 0x90, 69, 100}});
  std::vector<double> out;
  for (int block = 0; block < 80; ++block) {
    host.time.samplePos = block * kBlock;
    const Stereo b = Render(kBlock);
    out.insert(out.end(), b.left.begin(), b.left.end());
  }
  EXPECT_LE(FirstAbove(out, 1e-6), 1);
  // After the note's own blip: song positions one block past multiples of the period. An onset
  // rises out of a quiet stretch; between the blips the output's DC blocker still settles,
  // some 100 dB under them, and the blip's end swings through zero.
  constexpr double kOnset = 1e-5;
  constexpr int kQuietBefore = 32;
  std::vector<int> onsets;
  int quiet = 0;
  for (int i = 256; i < static_cast<int>(out.size()); ++i) {
    if (std::fabs(out[i]) <= kOnset) {
      ++quiet;
      continue;
    }
    if (quiet >= kQuietBefore && (onsets.empty() || i - onsets.back() > 1000)) onsets.push_back(i);
    quiet = 0;
  }
  ASSERT_GE(onsets.size(), 7u);
  for (std::size_t k = 0; k < onsets.size(); ++k) {
    EXPECT_NEAR(onsets[k], kBlock + 5512 * static_cast<int>(k), 3) << k;
  }
}

TEST_F(EngineAbi, EffectLevelZeroGivesARightChannelEqualToTheLeft) {
  Patch({{kParamVoiceMode, kVoicePoly16}, {kParamEffectLevel, 0.0}});
  Send({{0, 0x90, 60, 100}, {0, 0x90, 67, 100}});
  const Stereo dry = Render(4 * kBlock);
  EXPECT_GT(Peak(dry.left), 1e-3);
  EXPECT_EQ(dry.left, dry.right);
  Patch({{kParamVoiceMode, kVoicePoly16}, {kParamEffectLevel, 0.7}, {kParamEffectStereo, 1.0}});
  Send({{0, 0x90, 60, 100}});
  const Stereo wet = Render(4 * kBlock);
  EXPECT_NE(wet.left, wet.right);
}

// The ceiling is 10^(-0.1 / 20), about 0.98855. Some samples must equal it exactly, otherwise a
// patch too quiet to reach the limiter would pass as well.
TEST_F(EngineAbi, HotVoicesAreLimitedToMinusATenthOfADecibel) {
  Patch({{kParamVoiceMode, kVoicePoly16},
         {kParamOutputVolume, 10.0},
         {kParamDrive, 10.0},
         {kParamOsc1Level, 1.0},
         {kParamOsc2Level, 1.0},
         {kParamOutputAttack, 0.0}});
  std::vector<Midi> chord;
  for (int k = 0; k < 8; ++k) chord.push_back({0, 0x90, uint8_t(36 + 5 * k), 127});
  Send(chord);
  Render(kBlock);
  const Stereo out = Render(4 * kBlock);
  int atCeiling = 0;
  for (double x : out.left) {
    ASSERT_LE(std::fabs(x), 0.98855309465694);
    atCeiling += std::fabs(x) == 0.98855309465694;
  }
  EXPECT_GT(atCeiling, 0);
}

TEST_F(EngineAbi, MidiThroughEchoesEveryEvent) {
  // Repeated controller and pitch-bend messages show that equal events are not merged; other
  // channels and a one-byte clock message show that nothing is filtered out.
  const std::vector<Midi> sent = {
      {0, 0x90, 60, 100},  {10, 0x80, 60, 0}, {20, 0xB0, 74, 30}, {20, 0xB0, 74, 30},
      {30, 0xB0, 1, 64},   {31, 0xB0, 1, 64}, {40, 0xE0, 0, 64},  {41, 0xE0, 0, 64},
      {50, 0xB0, 64, 127}, {60, 0xB0, 14, 3}, {70, 0xD3, 44, 0},  {80, 0xA1, 60, 9},
      {90, 0xB0, 123, 0},  {95, 0xC0, 12, 0}, {99, 0xF8, 0, 0},   {100, 0x9F, 61, 1},
  };
  // Drops anything recorded earlier, so the size check covers this batch alone.
  host.midiOut.clear();
  Send(sent);
  Render(kBlock);
  ASSERT_EQ(host.midiOut.size(), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(host.midiOut[i].deltaFrames, sent[i].offset) << i;
    EXPECT_EQ(host.midiOut[i].status, sent[i].status) << i;
    EXPECT_EQ(host.midiOut[i].data1, sent[i].data1) << i;
    EXPECT_EQ(host.midiOut[i].data2, sent[i].data2) << i;
  }
}

TEST_F(EngineAbi, SawPitchFollowsTheNoteTable) {
  struct Case {
    int note;
    double hz;
  };
  // Twelve notes apart is one octave, so the second frequency is half the first.
  for (const Case c : {Case{81, 440.0}, Case{69, 220.0}}) {
    Patch({{kParamVoiceMode, kVoicePoly16},
           {kParamOsc1Level, 0.45},
           {kParamOsc2Level, 0.0},
           {kParamShape1, kShapeSaw},
           {kParamSemitone1, 0.0},
           {kParamEffectLevel, 0.0}});
    Send({{0, 0x90, uint8_t(c.note), 100}});
    Render(8 * kBlock);
    // The 86 blocks hold 44032 samples, just under a second, after eight blocks that are thrown
    // away.
    const double hz = Frequency(Render(86 * kBlock).left);
    // The error is in cents, 1200 to the octave; 0.1 cent at 440 Hz is about 0.025 Hz.
    EXPECT_NEAR(1200.0 * std::log2(hz / c.hz), 0.0, 0.1) << c.note << ": " << hz;
  }
}

}  // namespace

}  // namespace zelk
