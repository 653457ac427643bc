/*
 * Both oscillators share the caller's table bank and random source.
 */
#include "synth/engine/voice/Voice.h"

namespace zelk::engine {

Voice::Voice(const WaveTableBank& bank, RandomSource& random)
    : oscillator1(bank, random), oscillator2(bank, random) {}

}  // namespace zelk::engine
