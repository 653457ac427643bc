#pragma once

namespace zelk::editor {

// The brightness (0 dark .. 1 full) of every indicator light for one meter snapshot; the
// output light shows the brightest voice light.
struct IndicatorLevels {
  static constexpr int kVoices = 16;

  double lfo1Phase0 = 0.0;
  double lfo1Phase1 = 0.0;  // phase offset 1/3
  double lfo1Phase2 = 0.0;  // phase offset 2/3
  double osc1 = 0.0;
  double osc2 = 0.0;
  double filterBeat = 0.0;
  double outputBeat = 0.0;
  double tremolo = 0.0;
  double voices[kVoices] = {};
  double overload = 0.0;
};

}  // namespace zelk::editor
