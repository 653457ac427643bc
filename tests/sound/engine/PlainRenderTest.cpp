// The normal render runs the voices side by side in vector lanes and reuses values while their
// inputs hold (the cutoff of a held filter envelope); the plain render (PlainVoiceLoop) works
// every formula out on every sample, one voice at a time. Every factory preset must sound the
// same through both, within -120 dBFS, through held notes, a cutoff move, a note played over
// the held ones and the release: with a chord that fills one group of lanes and with one that
// spills into a third group, and with the lanes' baseline code as well as the code this
// processor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/FactoryBank.h"
#include "synth/engine/lanes/VoiceLanes.h"
#include "tests/sound/engine/BaselineVoiceLanes.h"
#include "tests/sound/engine/EngineFixture.h"
#include "tests/sound/engine/PlainVoiceLoop.h"

using zelk::engine::VoiceLanes;
using zelk::platform::IMidiEvent;

namespace zelk {

namespace {

constexpr double kNoiseFloor = 1e-6;  // -120 dBFS

struct PlainCase {
  const char* name;
  std::vector<uint8_t> chord;
};

const PlainCase kCases[] = {
    {"four notes", {45, 57, 64, 71}},
    {"ten notes", {33, 40, 45, 52, 57, 60, 64, 67, 71, 74}},
};

class PlainRender : public EngineFixture {
protected:
  // Every factory program through the lanes (Lanes) and the oracle: held notes, a cutoff move,
  // a note over the held ones and the release.
  template <class Lanes>
  void CompareEveryPreset(const PlainCase& c) {
    // Fresh instances for each case: oscillators and LFOs run freely across notes and presets.
    BasicEngineInstance<Lanes> normal;
    BasicEngineInstance<PlainVoiceLoop> plain;
    Open(normal);
    Open(plain);
    const uint8_t over = 76;
    const auto both = [&](auto step) {
      step(normal);
      step(plain);
    };
    for (int preset = 0; preset < kFactoryPresetCount; ++preset) {
      both([&](auto& p) {
        p.LoadProgram(preset);
        p.Engine().AllNotesOff(false);
        p.Render(2 * kBlock);  // the previous preset's tail dies away
        p.Engine().Random().Seed(1234);
        for (uint8_t key : c.chord) p.HandleMidiEvent(IMidiEvent{0, 0x90, key, 100});
      });
      double peak = 0.0;
      auto compare = [&](int blocks) {
        for (int b = 0; b < blocks; ++b) {
          const std::vector<double> a = normal.Render(kBlock);
          const std::vector<double> p = plain.Render(kBlock);
          for (int i = 0; i < kBlock; ++i) {
            peak = std::max(
                {peak, std::abs(a[i] - p[i]), std::abs(normal.lastRight[i] - plain.lastRight[i])});
          }
        }
      };
      compare(8);
      const double cutoff = normal.Value(kParamCutoff);
      both([&](auto& p) { p.SetParam(kParamCutoff, std::min(cutoff * 1.5, 18000.0)); });
      compare(4);
      // Over held notes a mono or unison preset glides; a poly one takes another voice.
      both([&](auto& p) { p.HandleMidiEvent(IMidiEvent{100, 0x90, over, 90}); });
      compare(4);
      both([&](auto& p) {
        for (uint8_t key : c.chord) p.HandleMidiEvent(IMidiEvent{0, 0x80, key, 0});
        p.HandleMidiEvent(IMidiEvent{0, 0x80, over, 0});
      });
      compare(4);
      EXPECT_LT(peak, kNoiseFloor) << FactoryBank()[preset].name;
    }
  }

  // Two seconds of the two highest saws at full width through the lanes and the oracle.
  template <class Lanes>
  double HighestSawsLoudestDifference() {
    BasicEngineInstance<Lanes> normal;
    BasicEngineInstance<PlainVoiceLoop> plain;
    const auto play = [&](auto& p) {
      Open(p);
      p.SetParam(kParamShape1, kShapeSaw);
      p.SetParam(kParamShape1Width, 1.0);
      for (uint8_t key : {126, 127}) p.HandleMidiEvent(IMidiEvent{0, 0x90, key, 100});
    };
    play(normal);
    play(plain);
    double peak = 0.0;
    for (int b = 0; b < 2 * 44100 / kBlock; ++b) {
      const std::vector<double> a = normal.Render(kBlock);
      const std::vector<double> p = plain.Render(kBlock);
      for (int i = 0; i < kBlock; ++i) peak = std::max(peak, std::abs(a[i] - p[i]));
    }
    return peak;
  }
};

TEST_F(PlainRender, EveryFactoryPresetSoundsTheSame) {
  for (const PlainCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CompareEveryPreset<VoiceLanes>(c);
  }
  SCOPED_TRACE("ten notes, baseline lanes");
  CompareEveryPreset<BaselineVoiceLanes>(kCases[1]);
}

// The saw's first falling sample reads its bow at the end of the table, where the index must
// wrap to the table's own entry 0. Note 126 would read the next table's entry instead, which
// sounds different; note 127's table ends the bank's block, so a read that does not wrap
// leaves it (AddressSanitizer stops there). Two seconds meet that sample over ten times a note.
TEST_F(PlainRender, HighestSawsAtFullWidthReadInsideTheirTables) {
  EXPECT_LT(HighestSawsLoudestDifference<VoiceLanes>(), kNoiseFloor) << "best lanes";
  EXPECT_LT(HighestSawsLoudestDifference<BaselineVoiceLanes>(), kNoiseFloor) << "baseline lanes";
}

}  // namespace

}  // namespace zelk
