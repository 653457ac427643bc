/*
 * Maps MIDI controller numbers to engine parameters through a table fixed at compile time. One row
 * holds the parameter, the way a value reaches it and, where one is involved, the smoother with
 * its scale and offset. A second array, computed from the table by the compiler, turns a number
 * into its row without a search. EngineCore looks up the route of an arriving control change and
 * picks immediate, queued or special handling from its kind. Nothing here changes at run time, so
 * lookups need no set-up.
 */
#include "synth/engine/core/ControllerMap.h"

#include <array>
#include <iterator>

#include "synth/ParamTable.h"

namespace zelk::engine {

namespace {

using K = ControllerKind;

// Scale and offset fix the range of a smoothed row: volume at value 127 targets 2.0 * 1 + 0 = 2.0,
// at value 0 it targets 0. Rows that name no smoother keep a null function pointer, so check the
// kind before calling it. A param of -1 marks the controllers that set no parameter, 64 and 123.
constexpr ControllerRoute kRoutes[] = {
    {1, kParamModWheel, K::kWheel, 1.0, 0.0,
     [](EngineState& s) -> ParamSmoother& { return s.modWheel; }},
    {3, kParamClutter, K::kDirect},
    {5, kParamPortamento, K::kDirect},
    {7, kParamOutputVolume, K::kSmoothed, 2.0, 0.0,
     [](EngineState& s) -> ParamSmoother& { return s.outputVolume; }},
    {8, kParamEffectStereo, K::kDirect},
    {9, kParamOutputSustain, K::kDirect},
    {12, kParamEffectRate, K::kDirect},
    {13, kParamEffectDepth, K::kDirect},
    {14, kParamDrive, K::kDirect},
    {15, kParamDistortionFeedback, K::kDirect},
    {20, kParamVoiceMode, K::kDirect},
    {21, kParamModLfo1Scale, K::kDirect},
    {22, kParamModLfo2Scale, K::kDirect},
    {23, kParamBendRange1, K::kDirect},
    {24, kParamBendRange2, K::kDirect},
    {25, kParamVelocityToAmp, K::kDirect},
    {26, kParamVelocityToFilter, K::kDirect},
    {27, kParamKeyTracking, K::kDirect},
    {28, kParamSemitone1, K::kDirect},
    {29, kParamShape1, K::kDirect},
    {30, kParamShape1Width, K::kSmoothed, 1.0, 0.0,
     [](EngineState& s) -> ParamSmoother& { return s.shape1Width; }},
    {31, kParamShape1WidthMod, K::kDirect},
    {64, -1, K::kSpecial},
    {71, kParamResonance, K::kSmoothed, 1.0, 0.0,
     [](EngineState& s) -> ParamSmoother& { return s.resonance; }},
    {72, kParamOutputRelease, K::kDirect},
    {73, kParamOutputAttack, K::kDirect},
    {74, kParamCutoff, K::kSmoothed, kCutoffSpanHz, kCutoffMinHz,
     [](EngineState& s) -> ParamSmoother& { return s.cutoff; }},
    {75, kParamOutputDecay, K::kDirect},
    {76, kParamLfo2, K::kDirect},
    {77, kParamVibrato, K::kDirect},
    {78, kParamChorusDelay, K::kSmoothed, 100.0, 0.0,
     [](EngineState& s) -> ParamSmoother& { return s.effects.Delay(); }},
    {79, kParamChorusSpread, K::kDirect},
    {85, kParamSemitone2, K::kDirect},
    {86, kParamShape2, K::kDirect},
    {87, kParamShape2Width, K::kSmoothed, 1.0, 0.0,
     [](EngineState& s) -> ParamSmoother& { return s.shape2Width; }},
    {88, kParamFineTune2Mod, K::kDirect},
    {89, kParamFineTune2, K::kDirect},
    {90, kParamLfo, K::kDirect},
    {92, kParamTremolo, K::kDirect},
    {93, kParamEffectLevel, K::kSpecial},
    {95, kParamEffectLevel, K::kSpecial},
    {102, kParamOsc1Level, K::kDirect},
    {103, kParamOsc2Level, K::kDirect},
    {104, kParamFilterHold, K::kDirect},
    {105, kParamFilterAttack, K::kDirect},
    {106, kParamFilterDecay, K::kDirect},
    {107, kParamFilterSustain, K::kSmoothed, 1.0, 0.0,
     [](EngineState& s) -> ParamSmoother& { return s.filterSustain; }},
    {108, kParamFilterRelease, K::kDirect},
    {109, kParamCutoffModSource, K::kDirect},
    {110, kParamCutoffModAmount, K::kSmoothed, 1.0, 0.0,
     [](EngineState& s) -> ParamSmoother& { return s.cutoffModAmount; }},
    {111, kParamFilterType, K::kDirect},
    {112, kParamHighPass, K::kSmoothed, kCutoffSpanHz, kCutoffMinHz,
     [](EngineState& s) -> ParamSmoother& { return s.highPass; }},
    {113, kParamSyncFilterEnv, K::kDirect},
    {114, kParamSyncBeats, K::kDirect},
    {115, kParamSyncOutputEnv, K::kDirect},
    {116, kParamPhaserFreq1, K::kDirect},
    {117, kParamPhaserFreq2, K::kDirect},
    {118, kParamPhaserFreq3, K::kDirect},
    {119, kParamPhaserFeedback, K::kDirect},
    {123, -1, K::kSpecial},
};

// Row of each controller number, -1 for none.
constexpr std::array<int, 128> IndexRoutes() {
  // A number listed twice would resolve to its later row, and one outside 0..127 would fail to
  // compile, since the array is filled in a constant expression.
  std::array<int, 128> index{};
  for (int& i : index) i = -1;
  for (int i = 0; i < static_cast<int>(std::size(kRoutes)); ++i) index[kRoutes[i].controller] = i;
  return index;
}

constexpr std::array<int, 128> kIndex = IndexRoutes();

}  // namespace

// The range check comes first because the number indexes the array directly. Controller 3 finds
// row 1; controller 2 has no row and gives nullptr.
const ControllerRoute* ControllerMap::Route(int controller) {
  if (controller < 0 || controller > 127) return nullptr;
  const int row = kIndex[controller];
  return row < 0 ? nullptr : &kRoutes[row];
}

// Smoothed, wheel and special controllers also give -1, so -1 doesn't mean the controller is
// unanswered: 74 moves the cutoff yet returns -1 here.
int ControllerMap::ParamFor(int controller) {
  const ControllerRoute* route = Route(controller);
  return route && route->kind == ControllerKind::kDirect ? route->param : -1;
}

std::span<const ControllerRoute> ControllerMap::Routes() { return kRoutes; }

}  // namespace zelk::engine
