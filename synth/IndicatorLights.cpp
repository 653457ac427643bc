/*
 * Converts one engine snapshot into light levels, keeping no state between calls.
 */
#include "synth/IndicatorLights.h"

using zelk::editor::IndicatorLevels;

namespace zelk::synth {

IndicatorLevels LightLevels(const engine::IndicatorSnapshot& s) {
  IndicatorLevels levels;
  // Shifts and halves the LFO value: -1 gives 0, 0 gives 0.5 and 1 gives 1.
  levels.lfo1Phase0 = (s.lfo1[0] + 1.0) * 0.5;
  levels.lfo1Phase1 = (s.lfo1[1] + 1.0) * 0.5;
  levels.lfo1Phase2 = (s.lfo1[2] + 1.0) * 0.5;
  levels.osc1 = s.oscillator1Level;
  levels.osc2 = s.oscillator2Level;
  // The test avoids dividing by a zero period; a countdown of 3 in a period of 4 gives 0.75.
  const double beat = s.syncPeriod != 0 ? static_cast<double>(s.syncCountdown) / s.syncPeriod : 0.0;
  levels.filterBeat = s.syncFilter ? beat : 0.0;
  levels.outputBeat = s.syncOutput ? beat : 0.0;
  // Without the test, an LFO value of 0 would light this at 0.5 even with no tremolo.
  levels.tremolo = s.tremolo > 0.0 ? (s.lfo2 + 1.0) * 0.5 : 0.0;
  for (int v = 0; v < IndicatorLevels::kVoices; ++v) {
    levels.voices[v] = s.voiceActive[v] ? s.voiceEnvelope[v] : 0.0;
  }
  levels.overload = s.overload;
  return levels;
}

}  // namespace zelk::synth
