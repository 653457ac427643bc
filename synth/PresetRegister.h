#pragma once

#include <array>
#include <string>

#include "synth/FactoryBank.h"
#include "synth/ParamTable.h"

namespace zelk::synth {

// Where a sound plays against the key, from its oscillators' semitone tuning. Zelk plays note 81
// at 440 Hz, an octave above the MIDI standard's note 69, so an oscillator tuned +12 sounds at
// the key's standard pitch and one tuned 0 an octave below it.
struct PresetRegister {
  bool pitched = false;  // false in the noise voice mode or with both oscillators silent
  int lowest = 0;        // semitones from the key's standard pitch, lowest sounding oscillator
  int highest = 0;       // the same, highest sounding oscillator

  static PresetRegister Of(const std::array<double, kParamCount>& values);

  // "sounds at the key", "sounds at the key and an octave below", "unpitched".
  std::string Text() const;
  // Pitched roles sound at the key's pitch and reach no lower than an octave below it.
  bool Suits(PresetRole role) const;
};

}  // namespace zelk::synth
