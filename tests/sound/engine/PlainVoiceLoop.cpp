/*
 * Renders a block of summed voices in plain scalar code. ProcessBlock turns four on/off switches
 * into a table index and calls the matching instantiation of Run, which steps the LFOs once per
 * sample, takes each active voice through oscillators, mix, filter and envelope, and sends the sum
 * through the output stage. Envelopes, phases, filter stages and glide countdowns live in the
 * shared EngineState, so each call carries on where the last one stopped.
 */
#include "tests/sound/engine/PlainVoiceLoop.h"

#include <algorithm>

#include "synth/engine/modulation/EnvelopeCurve.h"
#include "synth/engine/voice/Portamento.h"
#include "tests/sound/engine/PlainOscillator.h"

using zelk::engine::DriftDepths;
using zelk::engine::EngineState;
using zelk::engine::EnvelopeCurve;
using zelk::engine::FilterCutoff;
using zelk::engine::LadderFilter;
using zelk::engine::Oscillator;
using zelk::engine::Portamento;
using zelk::engine::Voice;
using zelk::engine::VoiceSpan;

namespace zelk {

PlainVoiceLoop::PlainVoiceLoop(EngineState& state)
    : mState(state), mFalling(EnvelopeCurve::Shared().Falling()) {}

void PlainVoiceLoop::ProcessBlock(double* out, int frames, const VoiceSpan& span,
                                  const std::array<int, EngineState::kVoices>& order, bool lfo1,
                                  bool lfo2) {
  static constexpr auto kRuns = Runs(std::make_index_sequence<16>());
  // The bits must match those Runs decodes: LFO 1 and noise alone give 8 | 1 = 9, and entry 9 is
  // the Run with just kLfo1 and kNoise set.
  const int which =
      (lfo1 ? 8 : 0) | (lfo2 ? 4 : 0) | (mState.distortionFeedback ? 2 : 0) | (span.noise ? 1 : 0);
  // The cutoff formula from the smoothed values as they stand, not the engine's own copy.
  FilterCutoff cutoff;
  cutoff.Prepare(mState.cutoff.current, mState.cutoffModAmount.current, mState.cutoffSource);
  (this->*kRuns[which])(out, frames, span, order, cutoff);
}

// Overwrites out rather than adding to it. With no active voice the sum stays 0, but enabled LFOs
// and the output stage still run for every frame.
template <bool kLfo1, bool kLfo2, bool kFeedback, bool kNoise>
void PlainVoiceLoop::Run(double* out, int frames, const VoiceSpan& span,
                         const std::array<int, EngineState::kVoices>& order,
                         const FilterCutoff& cutoff) {
  EngineState& s = mState;
  const double baseLevel1 = s.mix.BaseLevel1();
  const double baseLevel2 = s.mix.BaseLevel2();
  const double baseWidth1 = s.shape1Width.current;
  const double baseWidth2 = s.shape2Width.current;
  const double idleLfoPart = cutoff.IdleLfoPart();
  // Built anew for each call because it takes only the sample rate and resonance here; the stages
  // that must survive between samples are kept per voice in s.voices.
  LadderFilter ladder;
  ladder.Prepare(s.sampleRate);
  ladder.SetResonance(s.resonance.current);
  const DriftDepths& depths = s.driftDepths;

  for (int n = 0; n < frames; ++n) {
    double vibrato = 1.0;
    double volume = span.volume;
    // The result is dropped on purpose: each voice reads the LFO at its own phase offset below.
    // Stepping it inside the voice loop would make its speed depend on the number of voices.
    if constexpr (kLfo1) s.lfo1.Next();
    if constexpr (kLfo2) {
      const double l2 = s.lfo2.Next() * span.depth2;
      vibrato = 1.0 + l2 * s.vibrato;
      volume = (1.0 + l2 * s.tremolo) * span.volume;
    }

    double sum = 0.0;
    for (int k = 0; k < span.activeCount; ++k) {
      const int index = order[k];
      Voice& voice = s.voices.Edit(index);
      const double a = voice.outputEnvelope.Next();

      double lfoPart = idleLfoPart;
      double fine = 1.0;
      double widthOffset = 0.0;
      if constexpr (kLfo1) {
        const double l1 = s.lfo1.ValueAtOffset(voice.lfoPhaseOffset) * span.depth1;
        lfoPart = cutoff.LfoPart(l1);
        fine = 1.0 + s.fineTuneModulation * l1;
        widthOffset = s.widthModulation * l1;
      }

      // Step also lowers the countdown, so it may run only once per voice and sample. Both
      // oscillators and the key tracking share this c and so reach the new note together.
      const double c = Portamento::Step(mFalling, voice.glideCountdown, s.glide);

      double out1 = 0.0;
      double out2 = 0.0;
      Oscillator& osc1 = voice.oscillator1;
      Oscillator& osc2 = voice.oscillator2;
      double phase1 = s.voices.Phase(index, 0);
      double phase2 = s.voices.Phase(index, 1);
      if (span.run1[k]) {
        if constexpr (kNoise)
          out1 = osc1.NextNoise(s.noiseLowPass);
        else
          out1 = PlainOscillator::Wave(osc1, phase1, span.shape1,
                                       std::clamp(osc1.Width() + widthOffset, 0.0, 1.0));
        // The phase moves after the wave is read, and moves for noise too, so cycle ends are still
        // handled. Vibrato and bend scale the increment; the glide offset is added unscaled.
        PlainOscillator::Advance(osc1, phase1, vibrato * span.bend1, c * osc1.GlideOffset(),
                                 baseLevel1, baseWidth1, depths);
      }
      if (span.run2[k]) {
        if constexpr (kNoise)
          out2 = osc2.NextNoise(s.noiseHighPass);
        else
          out2 = PlainOscillator::Wave(osc2, phase2, span.shape2, osc2.Width());
        // LFO 1's fine tuning acts on this oscillator alone, as its width offset acts on the first
        // alone.
        PlainOscillator::Advance(osc2, phase2, vibrato * fine * span.bend2, c * osc2.GlideOffset(),
                                 baseLevel2, baseWidth2, depths);
      }
      s.voices.SetPhase(index, 0, phase1);
      s.voices.SetPhase(index, 1, phase2);
      const double x = s.mix.Mix(out1, out2);

      // While a glide runs the key tracking moves with it from the previous note's factor.
      const double tracking =
          voice.keyTracking + c * (voice.previousKeyTracking - voice.keyTracking);
      const double e = voice.filterEnvelope.Next();
      const double f = cutoff.Compute(e, lfoPart, tracking);
      // A working copy: without SetLadder below, the next sample would filter from old stages.
      LadderFilter::State<double> stages = s.voices.Ladder(index);
      sum += s.routing.Process(ladder.TuningFor(f), stages, voice.bandPass, x) * a;
      s.voices.SetLadder(index, stages);
    }

    out[n] = s.output.Process<kFeedback>(sum * span.preGain, s.distortionAmount, volume);
  }
}

}  // namespace zelk
