#include "synth/PresetRegister.h"

#include <algorithm>
#include <cmath>

namespace zelk::synth {

namespace {

// The oscillator tuned this far sounds at the key's standard MIDI pitch.
constexpr int kStandardTuning = 12;

std::string Below(int semitones) {
  switch (semitones) {
    case 12:
      return "an octave below";
    case 24:
      return "two octaves below";
    default:
      return std::to_string(semitones) + (semitones == 1 ? " semitone below" : " semitones below");
  }
}

// Tunings reach at most +12, the key's own pitch, so a place is at or below it.
std::string Place(int semitones) {
  return semitones == 0 ? "at the key" : Below(-semitones) + " the key";
}

}  // namespace

PresetRegister PresetRegister::Of(const std::array<double, kParamCount>& values) {
  PresetRegister reg;
  if (std::lround(values[kParamVoiceMode]) == kVoiceNoise) return reg;
  const struct {
    int level, tuning;
  } oscillators[] = {{kParamOsc1Level, kParamSemitone1}, {kParamOsc2Level, kParamSemitone2}};
  for (const auto& osc : oscillators) {
    if (values[osc.level] <= 0) continue;
    const int at = static_cast<int>(std::lround(values[osc.tuning])) - kStandardTuning;
    reg.lowest = reg.pitched ? std::min(reg.lowest, at) : at;
    reg.highest = reg.pitched ? std::max(reg.highest, at) : at;
    reg.pitched = true;
  }
  return reg;
}

std::string PresetRegister::Text() const {
  if (!pitched) return "unpitched";
  std::string text = "sounds " + Place(highest);
  if (lowest < highest) text += " and " + Below(-lowest);
  return text;
}

bool PresetRegister::Suits(PresetRole role) const {
  if (role != PresetRole::kPitched) return true;
  return pitched && highest >= 0 && lowest >= -kStandardTuning;
}

}  // namespace zelk::synth
