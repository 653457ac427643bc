#pragma once

#include "synth/engine/lanes/LaneMath.h"

namespace zelk::engine {

class Chorus;
class Phaser;
class FilterCutoff;
class VoiceLanes;
struct VoiceSpan;

#if !defined(__clang__) && defined(__x86_64__) && !defined(_WIN32) && !defined(ZELK_SCALAR_LANES)
// GCC on Linux x86-64 also compiles the loops for AVX2, chosen at run time. (Windows x64 code
// cannot keep 32-byte vectors on its 16-byte aligned stack; the fuzzing build, with clang,
// needs only the baseline; lanes of plain arrays have no vector copy.)
#define ZELK_LANES_AVX2 1
#endif

// The engine's vector loops, in one place: LaneKernels.cpp compiles each of them once for the
// target's baseline and, where the processor may have it, once more for AVX2.
namespace LaneKernels {

enum class Set { kBaseline, kAvx2 };

// The widest set this processor runs that the build has copies for.
Set Best();

// VoiceLanes' per-sample loop; `which` holds the noise voice mode in bit 3, LFO 1 in bit 2,
// LFO 2 in bit 1 and distortion feedback in bit 0. `set` must be kBaseline or Best().
void RunVoices(Set set, VoiceLanes& lanes, int which, double* out, int frames,
               const VoiceSpan& span, const FilterCutoff& cutoff);

// Chorus::Process's loop, the four LFOs and their taps side by side. `set` must be kBaseline
// or Best().
void RunChorus(Set set, Chorus& chorus, double* left, double* right, int frames);

// Phaser::Process's loop: the stage gains of a run of samples, then the chains. `set` must be
// kBaseline or Best().
void RunPhaser(Set set, Phaser& phaser, double* left, double* right, int frames);

}  // namespace LaneKernels

}  // namespace zelk::engine
