/*
 * Renders the active voices side by side in groups of kWidth lanes. Load copies what the kernels
 * need out of the Voice objects into per-lane arrays, LaneKernels::RunVoices works on those
 * arrays, and StoreBack returns the oscillator phases and ladder states. The order is fixed, since
 * the arrays are only a working copy and the phases and ladder states in the voices are out of
 * date until StoreBack has run. The envelope, cycle and cutoff methods go back through the voice
 * pointers that Load keeps in each group.
 */
#include "synth/engine/VoiceLanes.h"

#include <algorithm>

#include "synth/engine/EnvelopeCurve.h"
#include "synth/engine/LaneKernels.h"

VoiceLanes::VoiceLanes(EngineState& state)
    : mState(state),
      mTables(WaveTableBank::Shared().Tables()),
      mPulseWidths(WaveTableBank::Shared().PulseWidths()),
      mFalling(EnvelopeCurve::Shared().Falling()),
      mSet(LaneKernels::Best()) {}

void VoiceLanes::Render(double* out, int frames, const VoiceSpan& span,
                        const std::array<int, EngineState::kVoices>& order,
                        const FilterCutoff& cutoff, bool lfo1, bool lfo2) {
  Load(span, order);
  // LFO 1 counts 4, LFO 2 counts 2 and distortion feedback 1, so LFO 1 with feedback gives 5.
  // Noise has no bit because VoiceRenderer::Render keeps noise modes in its own loop.
  const int which = (lfo1 ? 4 : 0) | (lfo2 ? 2 : 0) | (mState.distortionFeedback ? 1 : 0);
  // Read on each call, so baselineLanes can change between spans, whereas mSet is picked once at
  // construction.
  const LaneKernels::Set set = mState.baselineLanes ? LaneKernels::Set::kBaseline : mSet;
  LaneKernels::RunVoices(set, *this, which, out, frames, span, cutoff);
  StoreBack();
}

// Lets each voice's own envelope write its column of the group's buffer, with kWidth as the stride
// between two samples of one lane.
void VoiceLanes::RunEnvelopes(int count) {
  for (int g = 0; g < mGroupCount; ++g) {
    const Group& group = mGroups[g];
    for (int lane = 0; lane < kWidth; ++lane) {
      Voice* voice = group.voices[lane];
      if (!voice) continue;
      // Held is a property of the whole group: a single lane whose envelope moves makes all lanes
      // of the group fill their columns, the sustaining ones too.
      if (!group.ampHeld) voice->outputEnvelope.Fill(&mAmp[g][0][lane], count, kWidth);
      if (!group.filterHeld) voice->filterEnvelope.Fill(&mFilter[g][0][lane], count, kWidth);
    }
  }
}

void VoiceLanes::LoadOscillator(OscillatorLanes& lanes, int lane, const Oscillator& osc, bool run) {
  lanes.phase[lane] = osc.Phase();
  lanes.increment[lane] = osc.Increment();
  lanes.level[lane] = osc.Level();
  lanes.width[lane] = osc.Width();
  lanes.bend[lane] = osc.Bend();
  lanes.glideOffset[lane] = osc.GlideOffset();
  // All bits set or none, so the value serves as a mask.
  lanes.run[lane] = run ? -1 : 0;
  // Kept as a 32-bit offset from the start of the bank. The subtraction is only valid while the
  // oscillator's table lies in the array mTables points to.
  lanes.table[lane] = static_cast<std::int32_t>(osc.Table() - mTables);
}

void VoiceLanes::Load(const VoiceSpan& span, const std::array<int, EngineState::kVoices>& order) {
  // Rounded up so that a partly filled group counts: with a width of 4, five voices give (5 + 3) /
  // 4 = 2 groups.
  mGroupCount = (span.activeCount + kWidth - 1) / kWidth;
  for (int g = 0; g < mGroupCount; ++g) {
    Group& group = mGroups[g];
    // Lanes without a voice stay silent: no level, no step, no ladder movement.
    group = Group{};
    // Both start true because each voice below can only clear them; empty lanes leave them alone.
    group.ampHeld = group.filterHeld = true;
    for (int lane = 0; lane < kWidth; ++lane) {
      const int k = g * kWidth + lane;
      if (k >= span.activeCount) {
        // The null pointer marks an empty lane, which RunEnvelopes, StoreBack and KeepInCycle
        // skip.
        group.voices[lane] = nullptr;
        continue;
      }
      // The run flags are indexed by the place k in rendering order, the voices by the pool number
      // order[k].
      Voice& voice = mState.voices[order[k]];
      group.voices[lane] = &voice;
      group.live[lane] = -1;
      LoadOscillator(group.osc1, lane, voice.oscillator1, span.run1[k]);
      LoadOscillator(group.osc2, lane, voice.oscillator2, span.run2[k]);
      const LadderFilter::State<double>& z = voice.ladder.GetState();
      group.ladder.y1[lane] = z.y1;
      group.ladder.y2[lane] = z.y2;
      group.ladder.y3[lane] = z.y3;
      group.ladder.y4[lane] = z.y4;
      group.ladder.previousY4[lane] = z.previousY4;
      group.ladder.output[lane] = z.output;
      group.ladder.t1[lane] = z.t1;
      group.ladder.t2[lane] = z.t2;
      group.ladder.t3[lane] = z.t3;
      group.tune[lane] = voice.ladder.Tune();
      group.resQuad[lane] = voice.ladder.ResQuad();
      group.cutoffHz[lane] = voice.ladder.Cutoff();
      group.memoExponent[lane] = voice.cutoffMemo.exponent;
      group.memoKeyTracking[lane] = voice.cutoffMemo.keyTracking;
      group.keyTracking[lane] = voice.keyTracking;
      group.previousKeyTracking[lane] = voice.previousKeyTracking;
      group.lfoOffset[lane] = voice.lfoPhaseOffset;
      // Events split spans, so an envelope that holds at the start holds throughout.
      const EnvelopeGenerator& amp = voice.outputEnvelope;
      const EnvelopeGenerator& filter = voice.filterEnvelope;
      group.ampHeld = group.ampHeld && amp.IsSustaining();
      // An idle filter envelope counts as held too, since its value is taken as a constant 0
      // below.
      group.filterHeld = group.filterHeld && (filter.IsSustaining() || !filter.IsActive());
      group.heldAmp[lane] = amp.Output();
      group.heldFilter[lane] = filter.IsActive() ? filter.Output() : 0.0;
      // One gliding voice marks the whole group.
      group.gliding = group.gliding || (voice.glideCountdown != 0 && mState.glide != 0);
    }
  }
}

// Copies phases and ladder states only. Oscillator increments and levels and the ladder cutoffs
// need no copy, as KeepInCycle and UpdateCutoffs change them in the voice first and then in the
// lane.
void VoiceLanes::StoreBack() {
  for (int g = 0; g < mGroupCount; ++g) {
    Group& group = mGroups[g];
    for (int lane = 0; lane < kWidth; ++lane) {
      Voice* voice = group.voices[lane];
      if (!voice) continue;
      voice->oscillator1.SetPhase(group.osc1.phase[lane]);
      voice->oscillator2.SetPhase(group.osc2.phase[lane]);
      const LadderFilter::State<Double>& z = group.ladder;
      // The values go by position, so this list has to follow the order State expects.
      voice->ladder.SetState({z.y1[lane], z.y2[lane], z.y3[lane], z.y4[lane], z.previousY4[lane],
                              z.output[lane], z.t1[lane], z.t2[lane], z.t3[lane]});
    }
  }
}

// Hands the oscillators marked in left1 and left2 to the scalar code in Oscillator, then reloads
// their lanes from the result. Unmarked lanes keep their values.
void VoiceLanes::KeepInCycle(Group& group, const Mask& left1, const Mask& left2) {
  const EngineState& s = mState;
  for (int lane = 0; lane < kWidth; ++lane) {
    Voice* voice = group.voices[lane];
    if (!voice) continue;
    const auto settle = [&](OscillatorLanes& lanes, Oscillator& osc, double baseLevel,
                            double baseWidth) {
      // The oscillator's own phase dates from before the kernel ran, so the lane's phase has to go
      // in first.
      osc.SetPhase(lanes.phase[lane]);
      osc.KeepInCycle(baseLevel, baseWidth, s.driftDepths);
      lanes.phase[lane] = osc.Phase();
      lanes.increment[lane] = osc.Increment();
      lanes.level[lane] = osc.Level();
      lanes.width[lane] = osc.Width();
      lanes.bend[lane] = osc.Bend();
    };
    if (left1[lane])
      settle(group.osc1, voice->oscillator1, s.mix.BaseLevel1(), s.shape1Width.current);
    if (left2[lane])
      settle(group.osc2, voice->oscillator2, s.mix.BaseLevel2(), s.shape2Width.current);
  }
}

// Works out the clamped cutoff for the lanes marked in changed and keeps voice and lane memo
// equal. The voice pointer is used without a test, so changed may be set only for lanes that hold
// a voice.
void VoiceLanes::UpdateCutoffs(Group& group, const Mask& changed, const Double& exponent,
                               const Double& tracking) {
  for (int lane = 0; lane < kWidth; ++lane) {
    if (!changed[lane]) continue;
    Voice& voice = *group.voices[lane];
    const double hz = FilterCutoff::Clamped(exponent[lane], tracking[lane]);
    voice.cutoffMemo = {exponent[lane], tracking[lane], hz};
    group.memoExponent[lane] = exponent[lane];
    group.memoKeyTracking[lane] = tracking[lane];
    // Different exponents can clamp to the same frequency. The memo is already renewed by then,
    // and the ladder's coefficients still fit, so setting them again is spared.
    if (hz == group.cutoffHz[lane]) continue;
    voice.ladder.SetCutoff(hz);
    group.cutoffHz[lane] = hz;
    group.tune[lane] = voice.ladder.Tune();
    group.resQuad[lane] = voice.ladder.ResQuad();
  }
}
