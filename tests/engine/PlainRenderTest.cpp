// The normal render reuses values while their inputs hold (the cutoff of a held filter
// envelope); the plain render works every formula out on every sample. Every factory preset
// must sound the same through both, within -120 dBFS, through held notes, a cutoff move and
// the release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace {

class PlainRender : public EngineFixture {};

constexpr double kNoiseFloor = 1e-6;  // -120 dBFS

TEST_F(PlainRender, EveryFactoryPresetSoundsTheSame) {
  EngineTestPlug plain(host.Callback());
  Open(plain);
  plain.engine.SetPlainRender(true);
  const uint8_t chord[] = {45, 57, 64, 71};
  for (int preset = 0; preset < plug.NPresets(); ++preset) {
    for (EngineTestPlug* p : {&plug, &plain}) {
      p->LoadPreset(preset);
      p->engine.AllNotesOff(false);
      Render(*p, 2 * kBlock);  // the previous preset's tail dies away
      p->engine.Random().Seed(1234);
      for (uint8_t key : chord) p->HandleMidiEvent(IMidiEvent{0, 0x90, key, 100});
    }
    double peak = 0.0;
    auto compare = [&](int blocks) {
      for (int b = 0; b < blocks; ++b) {
        const std::vector<double> a = Render(plug, kBlock);
        const std::vector<double> aRight = lastRight;
        const std::vector<double> c = Render(plain, kBlock);
        for (int i = 0; i < kBlock; ++i) {
          peak = std::max({peak, std::abs(a[i] - c[i]), std::abs(aRight[i] - lastRight[i])});
        }
      }
    };
    compare(8);
    const double cutoff = plug.ParamAt(kParamCutoff)->Value();
    for (EngineTestPlug* p : {&plug, &plain}) SetParam(*p, kParamCutoff, std::min(cutoff * 1.5, 18000.0));
    compare(4);
    for (EngineTestPlug* p : {&plug, &plain}) {
      for (uint8_t key : chord) p->HandleMidiEvent(IMidiEvent{0, 0x80, key, 0});
    }
    compare(4);
    EXPECT_LT(peak, kNoiseFloor) << plug.PresetName(preset);
  }
}

}  // namespace
