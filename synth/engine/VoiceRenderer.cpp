/*
 * Renders one span of a block, within which no event, smoother step or sync point falls. Render
 * works out the span's constants, puts the active voices first in mOrder and then picks a path:
 * the lanes for ordinary modes, or the scalar Run for noise and plain rendering. Both paths
 * continue from the same voices, so the lanes must hand back their state before Run touches them.
 */
#include "synth/engine/VoiceRenderer.h"

#include <algorithm>
#include <utility>

#include "synth/engine/EnvelopeCurve.h"
#include "synth/engine/LaneKernels.h"
#include "synth/engine/PitchBend.h"
#include "synth/engine/Portamento.h"

VoiceRenderer::VoiceRenderer(EngineState& state)
    : mState(state), mFalling(EnvelopeCurve::Shared().Falling()), mLanes(state) {
  // Starts as the identity; later changes are swaps only, so each pool number stays in the list
  // exactly once.
  for (int i = 0; i < EngineState::kVoices; ++i) mOrder[i] = i;
}

// Swaps the next active voice into each idle place and returns the number of active ones, whose
// relative order is kept. With order 0, 1, 2, 3 and only voices 0 and 3 active, place 1 swaps with
// place 3, giving 0, 3, 2, 1 and a count of 2.
int VoiceRenderer::SortActiveFirst() {
  int active = 0;
  for (int p = 0; p < EngineState::kVoices; ++p) {
    if (!mState.voices[mOrder[p]].IsActive()) {
      int q = p + 1;
      while (q < EngineState::kVoices && !mState.voices[mOrder[q]].IsActive()) ++q;
      if (q == EngineState::kVoices) break;
      std::swap(mOrder[p], mOrder[q]);
    }
    ++active;
  }
  return active;
}

void VoiceRenderer::Render(double* out, int frames) {
  EngineState& s = mState;
  VoiceSpan span;
  const double cutoff = s.cutoff.current;
  // The first factor falls in a straight line from 1.5 at kCutoffMinHz to 1.0 at kCutoffMaxHz, so
  // a cutoff halfway gives 1.25.
  span.preGain = (1.0 + 0.5 * (1.0 - (cutoff - kCutoffMinHz) / (kCutoffMaxHz - kCutoffMinHz))) *
                 s.voiceGain * s.driveGain;
  span.bend1 = PitchBend::Factor(s.pitchBend.current, s.bendRange1);
  span.bend2 = PitchBend::Factor(s.pitchBend.current, s.bendRange2);
  span.depth1 = Lfo::Depth(s.modWheel.current, s.lfo1Scale);
  span.depth2 = Lfo::Depth(s.modWheel.current, s.lfo2Scale);
  span.volume = s.outputVolume.current;
  mCutoff.Prepare(cutoff, s.cutoffModAmount.current, s.cutoffSource);
  for (Voice& voice : s.voices) voice.ladder.SetResonance(s.resonance.current);
  const bool noise = VoiceModeTraits::Of(s.voiceMode).noise;
  span.shape1 = static_cast<Oscillator::Shape>(s.shape1);
  span.shape2 = static_cast<Oscillator::Shape>(s.shape2);
  // An LFO is switched on only if it has a rate, a depth and something to act on. For LFO 1 that
  // includes the cutoff, unless cutoffSource is 1 and the envelope alone moves it.
  const bool lfo1 = s.lfo1.Rate() > 0.0 && span.depth1 > 0.0 &&
                    (s.widthModulation > 0.0 || s.fineTuneModulation > 0.0 || s.cutoffSource < 1.0);
  const bool lfo2 = s.lfo2.Rate() > 0.0 && span.depth2 > 0.0 && (s.vibrato > 0.0 || s.tremolo > 0.0);
  // Has to come before the run flags, which are stored by place in the sorted order.
  span.activeCount = SortActiveFirst();
  for (int k = 0; k < span.activeCount; ++k) {
    const Voice& voice = s.voices[mOrder[k]];
    span.run1[k] = s.mix.Oscillator1Enabled() && !voice.oscillator1.IsMuted();
    span.run2[k] = s.mix.Oscillator2Enabled() && !voice.oscillator2.IsMuted();
  }

  if (!s.plainRender && !noise) {
    mLanes.Render(out, frames, span, mOrder, mCutoff, lfo1, lfo2);
    return;
  }
  mLanes.Sync();
  static constexpr auto kRuns = Runs<false>(std::make_index_sequence<16>());
  static constexpr auto kPlainRuns = Runs<true>(std::make_index_sequence<16>());
  // The bits must match the tests in Runs and differ from those in VoiceLanes::Render. LFO 1 with
  // noise gives 8 + 1 = 9, which selects Run<true, false, false, true>.
  const int which = (lfo1 ? 8 : 0) | (lfo2 ? 4 : 0) | (s.distortionFeedback ? 2 : 0) | (noise ? 1 : 0);
  (this->*(s.plainRender ? kPlainRuns : kRuns)[which])(out, frames, span);
}

// Scalar loop: per frame it steps the LFOs once, adds up the voices after filter and amplitude,
// and sends the sum through the output stage.
template <bool kLfo1, bool kLfo2, bool kFeedback, bool kNoise, bool kPlain>
void VoiceRenderer::Run(double* out, int frames, const VoiceSpan& span) {
  EngineState& s = mState;
  const double baseLevel1 = s.mix.BaseLevel1();
  const double baseLevel2 = s.mix.BaseLevel2();
  const double baseWidth1 = s.shape1Width.current;
  const double baseWidth2 = s.shape2Width.current;
  const double idleLfoPart = mCutoff.IdleLfoPart();
  const DriftDepths& depths = s.driftDepths;

  for (int n = 0; n < frames; ++n) {
    double vibrato = 1.0;
    double volume = span.volume;
    // Stepped once per frame for all voices; each voice then reads it at its own phase offset, so
    // the returned value is not needed.
    if constexpr (kLfo1) s.lfo1.Next();
    if constexpr (kLfo2) {
      const double l2 = s.lfo2.Next() * span.depth2;
      // A factor on the pitch step: an l2 of 0.5 with a vibrato of 0.125 gives 1.0625.
      vibrato = 1.0 + l2 * s.vibrato;
      volume = (1.0 + l2 * s.tremolo) * span.volume;
    }

    double sum = 0.0;
    for (int k = 0; k < span.activeCount; ++k) {
      Voice& voice = s.voices[mOrder[k]];
      // Stepped whatever the oscillators do, so a voice with both muted still runs through its
      // envelope.
      const double a = voice.outputEnvelope.Next();

      double lfoPart = idleLfoPart;
      double fine = 1.0;
      double widthOffset = 0.0;
      if constexpr (kLfo1) {
        const double l1 = s.lfo1.ValueAtOffset(voice.lfoPhaseOffset) * span.depth1;
        lfoPart = mCutoff.LfoPart(l1);
        fine = 1.0 + s.fineTuneModulation * l1;
        widthOffset = s.widthModulation * l1;
      }

      // Steps the glide once per voice and frame. The same c weights the pitch offsets and the key
      // tracking below, which keeps the two together.
      const double c = Portamento::Step(mFalling, voice.glideCountdown, s.glide);

      double out1 = 0.0;
      double out2 = 0.0;
      Oscillator& osc1 = voice.oscillator1;
      Oscillator& osc2 = voice.oscillator2;
      if (span.run1[k]) {
        if constexpr (kNoise)
          out1 = osc1.RenderNoise(s.noiseLowPass);
        else
          out1 = osc1.Render(span.shape1, std::clamp(osc1.Width() + widthOffset, 0.0, 1.0));
        // Comes after Render, so the sample uses the phase before the step. An oscillator that
        // does not run is not advanced either.
        osc1.Advance(vibrato * span.bend1, c * osc1.GlideOffset(), baseLevel1, baseWidth1, depths);
      }
      if (span.run2[k]) {
        if constexpr (kNoise)
          out2 = osc2.RenderNoise(s.noiseHighPass);
        else
          out2 = osc2.Render(span.shape2, osc2.Width());
        // The fine tune modulation reaches oscillator 2 only, just as the width modulation reaches
        // oscillator 1 only.
        osc2.Advance(vibrato * fine * span.bend2, c * osc2.GlideOffset(), baseLevel2, baseWidth2,
                     depths);
      }
      const double x = s.mix.Mix(out1, out2);

      // While a glide runs the key tracking moves with it from the previous note's factor.
      const double tracking = voice.keyTracking + c * (voice.previousKeyTracking - voice.keyTracking);
      const double e = voice.filterEnvelope.Next();
      const double f = kPlain ? mCutoff.Compute(e, lfoPart, tracking)
                              : mCutoff.Compute(e, lfoPart, tracking, voice.cutoffMemo);
      // The amplitude is applied after the filter, so the filter's state does not depend on the
      // output envelope.
      sum += s.routing.Process(voice.ladder, voice.bandPass, x, f) * a;
    }

    // Distortion and volume act on the sum of the voices, not on each voice.
    out[n] = s.output.Process<kFeedback>(sum * span.preGain, s.distortionAmount, volume);
  }
}
