#pragma once

namespace zelk::engine {

// Engine state the editor's indicator lights are drawn from, taken about 18 times a second.
struct IndicatorSnapshot {
  static constexpr int kVoices = 16;

  double lfo1[3] = {};            // LFO 1 at phase offsets 0, 1/3 and 2/3
  double oscillator1Level = 0.0;  // the "oscillator 1 level" parameter
  double oscillator2Level = 0.0;  // the "oscillator 2 level" parameter
  int syncCountdown = 0;          // samples to the next tempo-sync point
  int syncPeriod = 0;             // 0 when tempo sync is off
  bool syncFilter = false;
  bool syncOutput = false;
  double lfo2 = 0.0;
  double tremolo = 0.0;                // the "tremolo" parameter
  double voiceEnvelope[kVoices] = {};  // output-envelope value of every voice
  bool voiceActive[kVoices] = {};
  double overload = 0.0;
};

}  // namespace zelk::engine
