/*
 * Fills the span from the engine state ahead of the sample loop. ProcessBlock runs this first,
 * then gives the loop the span, the voice order and the two LFO flags.
 */
#include "synth/engine/voice/VoiceRenderer.h"

#include "synth/engine/voice/PitchBend.h"

namespace zelk::engine {

void VoiceRenderer::PrepareSpan() {
  EngineState& s = mState;
  VoiceSpan& span = mSpan;
  const double cutoff = s.cutoff.current;
  // Falls linearly as the cutoff rises: the bracket is 1.5 at the minimum cutoff and 1.0 at the
  // top of the range.
  span.preGain =
      (1.0 + 0.5 * (1.0 - (cutoff - kCutoffMinHz) / kCutoffSpanHz)) * s.voiceGain * s.driveGain;
  span.bend1 = PitchBend::Factor(s.pitchBend.current, s.bendRange1);
  span.bend2 = PitchBend::Factor(s.pitchBend.current, s.bendRange2);
  span.depth1 = Lfo::Depth(s.modWheel.current, s.lfo1Scale);
  span.depth2 = Lfo::Depth(s.modWheel.current, s.lfo2Scale);
  span.volume = s.outputVolume.current;
  s.voices.SetResonance(s.resonance.current);
  span.noise = VoiceModeTraits::Of(s.voiceMode).noise;
  span.shape1 = static_cast<OscShape>(s.shape1);
  span.shape2 = static_cast<OscShape>(s.shape2);
  // An LFO counts only if it runs, has depth and reaches a destination.
  mLfo1 = s.lfo1.Rate() > 0.0 && span.depth1 > 0.0 &&
          (s.widthModulation > 0.0 || s.fineTuneModulation > 0.0 || s.cutoffSource < 1.0);
  mLfo2 = s.lfo2.Rate() > 0.0 && span.depth2 > 0.0 && (s.vibrato > 0.0 || s.tremolo > 0.0);
  span.activeCount = s.voices.Arrange();
  const std::array<int, EngineState::kVoices>& order = s.voices.Order();
  for (int k = 0; k < span.activeCount; ++k) {
    const Voice& voice = s.voices[order[k]];
    // Indexed by order position, not slot: if order[2] is 5, run1[2] describes voice 5.
    span.run1[k] = s.mix.Oscillator1Enabled() && !voice.oscillator1.IsMuted();
    span.run2[k] = s.mix.Oscillator2Enabled() && !voice.oscillator2.IsMuted();
  }
}

}  // namespace zelk::engine
