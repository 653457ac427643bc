#pragma once

#include "synth/engine/FilterCutoff.h"
#include "synth/engine/VoiceSpan.h"

class Chorus;
class VoiceLanes;

#if defined(__x86_64__) && !defined(_WIN32) && !defined(__clang__)
// GCC on Linux x86-64 also compiles the loops for AVX2, chosen at run time. (Windows x64 code
// cannot keep 32-byte vectors on its 16-byte aligned stack; the fuzzing build, with clang,
// needs only the baseline.)
#define ZELK_LANES_AVX2 1
#endif

// The engine's vector loops, in one place: LaneKernels.cpp compiles each of them once for the
// target's baseline and, where the processor may have it, once more for AVX2.
namespace LaneKernels {

// Whether this processor runs the AVX2 copies.
bool HasAvx2();

// VoiceLanes' per-sample loop; `which` holds LFO 1 in bit 2, LFO 2 in bit 1 and distortion
// feedback in bit 0.
void RunVoicesBaseline(VoiceLanes& lanes, int which, double* out, int frames,
                       const VoiceSpan& span, const FilterCutoff& cutoff);
// Only where HasAvx2().
void RunVoicesAvx2(VoiceLanes& lanes, int which, double* out, int frames, const VoiceSpan& span,
                   const FilterCutoff& cutoff);

// Chorus::Process with the four LFOs and taps side by side; only where HasAvx2() (elsewhere
// the chorus runs its scalar loop).
void RunChorusAvx2(Chorus& chorus, double* left, double* right, int frames);

}  // namespace LaneKernels
