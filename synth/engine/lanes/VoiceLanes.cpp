/*
 * Bridges the voices, which hold their settings one object each, and the lane groups that the
 * sample loop steps through. A block first reloads the groups if the pool reports a change or the
 * active voices differ from the loaded ones, then runs the kernel for the chosen instruction set.
 * The remaining methods do the per-voice work around that loop: filling envelope buffers, wrapping
 * phases, drawing noise and retuning ladders. Phases, ladder stages and cutoff memos stay in the
 * groups, so loading copies settings in and leaves those alone in lanes that carry a voice.
 */
#include "synth/engine/lanes/VoiceLanes.h"

#include <algorithm>

#include "synth/engine/modulation/EnvelopeCurve.h"
#include "synth/engine/lanes/LaneKernels.h"

namespace zelk::engine {

VoiceLanes::VoiceLanes(EngineState& state, LaneKernels::Set set)
    : mState(state),
      mBank(WaveTableBank::Shared()),
      mFalling(EnvelopeCurve::Shared().Falling()),
      mSet(set),
      mGroups(state.voices.mGroups) {}

void VoiceLanes::ProcessBlock(double* out, int frames, const VoiceSpan& span,
                              const std::array<int, EngineState::kVoices>& order, bool lfo1,
                              bool lfo2) {
  // Asking also clears the pool's flag, so the answer is kept in a local and the call is made once
  // per block. Only the first activeCount entries of the order are compared, since the idle voices
  // behind them are not rendered.
  const bool changed = mState.voices.TakeChanged();
  if (changed || !mLoaded || span.activeCount != mLoadedCount ||
      !std::equal(order.begin(), order.begin() + span.activeCount, mLoadedOrder.begin()))
    Load(span, order);
  // Four independent switches packed into a number from 0 to 15: noise with LFO 2 alone, for
  // example, gives 8 + 2 = 10.
  const int which =
      (span.noise ? 8 : 0) | (lfo1 ? 4 : 0) | (lfo2 ? 2 : 0) | (mState.distortionFeedback ? 1 : 0);
  LaneKernels::RunVoices(mSet, *this, which, out, frames, span, mState.filterCutoff);
}

// The stride of kWidth interleaves the voices, so mAmp[g][i] is one row holding sample i for all
// lanes of the group. A group counts as held only when all its voices hold, so a sustaining voice
// beside a moving one is still written here. The count must not exceed kChunk, the length of the
// buffers.
void VoiceLanes::RunEnvelopes(int count) {
  for (int g = 0; g < mGroupCount; ++g) {
    const Group& group = mGroups[g];
    for (int lane = 0; lane < kWidth; ++lane) {
      Voice* voice = group.voices[lane];
      if (!voice) continue;
      if (!group.ampHeld) voice->outputEnvelope.Fill(&mAmp[g][0][lane], count, kWidth);
      if (!group.filterHeld) voice->filterEnvelope.Fill(&mFilter[g][0][lane], count, kWidth);
    }
  }
}

// Width and the values looked up from it are written together, so a lane cannot pair a new width
// with an old table offset or pulse distance.
void VoiceLanes::SetWidth(OscillatorLanes& lanes, int lane, double width) const {
  lanes.width[lane] = width;
  const WaveTableBank::PulseWidthPair& pair = mBank.PulseWidth(width);
  lanes.pairOffset[lane] = pair.offset;
  lanes.pairScale[lane] = pair.scale;
  lanes.pulseDistance[lane] = Oscillator::PulseDistance(width);
}

// The phase is not set here, because it already lives in the lane and the rest is taken from the
// voice around it.
void VoiceLanes::LoadOscillator(OscillatorLanes& lanes, int lane, const Oscillator& osc,
                                bool run) const {
  lanes.increment[lane] = run ? osc.Increment() : 0.0;
  lanes.level[lane] = run ? osc.Level() : 0.0;
  SetWidth(lanes, lane, osc.Width());
  lanes.bend[lane] = osc.Bend();
  lanes.glideOffset[lane] = run ? osc.GlideOffset() : 0.0;
  // Lanes cannot hold pointers, so the table is stored as its distance from the start of the
  // bank's block.
  lanes.table[lane] = static_cast<std::int32_t>(osc.Table() - mBank.Tables());
  lanes.runs[lane] = run;
}

void VoiceLanes::ClearOscillator(OscillatorLanes& lanes, int lane) const {
  lanes.phase[lane] = lanes.increment[lane] = lanes.level[lane] = 0.0;
  lanes.bend[lane] = lanes.glideOffset[lane] = 0.0;
  SetWidth(lanes, lane, 0.0);
  lanes.table[lane] = 0;
  lanes.runs[lane] = false;
}

// Must run after the pool has arranged the voices, because it expects the state of order[k] to be
// in lane k already.
void VoiceLanes::Load(const VoiceSpan& span, const std::array<int, EngineState::kVoices>& order) {
  mLoaded = true;
  mLoadedCount = span.activeCount;
  mLoadedOrder = order;
  // Rounds up so that a partly filled group is counted: 5 voices in lanes of four give (5 + 3) / 4
  // = 2 groups.
  mGroupCount = (span.activeCount + kWidth - 1) / kWidth;
  for (int g = 0; g < mGroupCount; ++g) {
    Group& group = mGroups[g];
    // These start true and each voice can only turn them off; lanes without a voice skip the tests
    // and have no say.
    group.ampHeld = group.filterHeld = group.trackingSettled = true;
    group.gliding = false;
    for (int lane = 0; lane < kWidth; ++lane) {
      const int k = g * kWidth + lane;
      if (k >= span.activeCount) {
        // The pool keeps these lanes free of voices.
        LadderFilter::State<Double>& z = group.ladder;
        group.voices[lane] = nullptr;
        group.live[lane] = 0;
        ClearOscillator(group.osc1, lane);
        ClearOscillator(group.osc2, lane);
        z.y1[lane] = z.y2[lane] = z.y3[lane] = z.y4[lane] = 0.0;
        z.previousY4[lane] = z.output[lane] = z.t1[lane] = z.t2[lane] = z.t3[lane] = 0.0;
        group.tuning.SetLane(lane, {});
        group.cutoffMemo.exponent[lane] = group.cutoffMemo.keyTracking[lane] = 0.0;
        group.keyTracking[lane] = group.previousKeyTracking[lane] = group.lfoOffset[lane] = 0.0;
        group.heldAmp[lane] = group.heldFilter[lane] = 0.0;
        continue;
      }
      // The pool has put the voice's running state in this lane.
      Voice& voice = mState.voices.mVoices[order[k]];
      // The voice is reached directly and not through Edit, which would mark the pool changed and
      // cause another load at the next block.
      group.voices[lane] = &voice;
      // All bits set, the form a lane mask needs to select the lane; an empty lane has 0.
      group.live[lane] = -1;
      LoadOscillator(group.osc1, lane, voice.oscillator1, span.run1[k]);
      LoadOscillator(group.osc2, lane, voice.oscillator2, span.run2[k]);
      group.keyTracking[lane] = voice.keyTracking;
      group.previousKeyTracking[lane] = voice.previousKeyTracking;
      group.lfoOffset[lane] = voice.lfoPhaseOffset;
      // Events split spans, so an envelope that holds at the start holds throughout.
      const EnvelopeGenerator& amp = voice.outputEnvelope;
      const EnvelopeGenerator& filter = voice.filterEnvelope;
      group.ampHeld = group.ampHeld && amp.IsSustaining();
      // An idle filter envelope stays at 0, so it counts as held as well.
      group.filterHeld = group.filterHeld && (filter.IsSustaining() || !filter.IsActive());
      group.heldAmp[lane] = amp.Output();
      group.heldFilter[lane] = filter.IsActive() ? filter.Output() : 0.0;
      group.gliding = group.gliding || (voice.glideCountdown != 0 && mState.glide != 0);
      // The glide flag gathers over the lanes, so one gliding voice unsettles the whole group.
      group.trackingSettled = group.trackingSettled && !group.gliding &&
                              group.cutoffMemo.keyTracking[lane] == voice.keyTracking;
    }
  }
}

void VoiceLanes::Settle(OscillatorLanes& lanes, int lane, Oscillator& osc, double baseLevel,
                        double baseWidth) {
  // The oscillator works on a local copy of the phase, which is written back afterwards. The
  // settings are then read again because the re-draw may have changed them; the table and glide
  // offset are left as loaded.
  double phase = lanes.phase[lane];
  osc.KeepInCycle(phase, baseLevel, baseWidth, mState.driftDepths);
  lanes.phase[lane] = phase;
  lanes.increment[lane] = osc.Increment();
  lanes.level[lane] = osc.Level();
  SetWidth(lanes, lane, osc.Width());
  lanes.bend[lane] = osc.Bend();
}

namespace {

// Both ends count as inside the cycle: a phase of exactly 1.0 stays, while 1.02 or -0.01 is
// settled.
bool LeftCycle(const LaneMath::Double& phase, int lane) {
  return phase[lane] > 1.0 || phase[lane] < 0.0;
}

}  // namespace

// Each voice finishes both oscillators before the next voice begins. Settling all first
// oscillators and then all second ones would hand the shared random values to different
// oscillators.
void VoiceLanes::KeepInCycle(Group& group) {
  const EngineState& s = mState;
  for (int lane = 0; lane < kWidth; ++lane) {
    Voice* voice = group.voices[lane];
    if (!voice) continue;
    if (LeftCycle(group.osc1.phase, lane))
      Settle(group.osc1, lane, voice->oscillator1, s.mix.BaseLevel1(), s.shape1Width.current);
    if (LeftCycle(group.osc2.phase, lane))
      Settle(group.osc2, lane, voice->oscillator2, s.mix.BaseLevel2(), s.shape2Width.current);
  }
}

void VoiceLanes::NextNoise(Group& group, Double& out1, Double& out2) {
  EngineState& s = mState;
  for (int lane = 0; lane < kWidth; ++lane) {
    // Cleared first, so lanes without a voice or with a stopped oscillator give silence and draw
    // no noise.
    out1[lane] = out2[lane] = 0.0;
    Voice* voice = group.voices[lane];
    if (!voice) continue;
    if (group.osc1.runs[lane]) out1[lane] = voice->oscillator1.NextNoise(s.noiseLowPass);
    if (LeftCycle(group.osc1.phase, lane))
      Settle(group.osc1, lane, voice->oscillator1, s.mix.BaseLevel1(), s.shape1Width.current);
    if (group.osc2.runs[lane]) out2[lane] = voice->oscillator2.NextNoise(s.noiseHighPass);
    if (LeftCycle(group.osc2.phase, lane))
      Settle(group.osc2, lane, voice->oscillator2, s.mix.BaseLevel2(), s.shape2Width.current);
  }
}

void VoiceLanes::UpdateCutoffs(Group& group, const Double& exponent, const Double& tracking) {
  const LadderFilter& filter = mState.voices.Filter();
  for (int lane = 0; lane < kWidth; ++lane) {
    if (!group.live[lane] || !group.cutoffMemo.Take(lane, exponent[lane], tracking[lane])) continue;
    const double hz = FilterCutoff::Clamped(exponent[lane], tracking[lane]);
    // A moved exponent need not move the cutoff: while the clamp holds it at a limit, the
    // frequency is unchanged and the costlier retuning is skipped.
    if (hz == group.tuning.cutoffHz[lane]) continue;
    LadderFilter::Tuning<double> t = group.tuning.Lane(lane);
    filter.Retune(t, hz);
    group.tuning.SetLane(lane, t);
  }
}

}  // namespace zelk::engine
