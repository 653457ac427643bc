#include "synth/engine/voice/PitchBend.h"

#include <cmath>

namespace zelk::engine {

double PitchBend::FromMidi(int data1, int data2) {
  // Data bytes carry seven bits; stray high bits must not push the bend past full range.
  return static_cast<double>((data2 & 0x7F) * 128 + (data1 & 0x7F) - 8192) / 8192.0;
}

double PitchBend::Factor(double bend, int rangeSemitones) {
  return std::pow(2.0, bend * rangeSemitones / 12.0);
}

}  // namespace zelk::engine
