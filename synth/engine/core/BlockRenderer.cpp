/*
 * Drives one slice of audio from start to end. The opening step reads the transport, orders the
 * events and finds the first split points; each later step applies what is due at the current
 * position and returns the next split, up to which the voices render. The closing step runs the
 * output chain, feeds the lights and, on the last slice, empties the queues. Engine state is
 * shared with the voices throughout, so changes land only between spans.
 */
#include "synth/engine/core/BlockRenderer.h"

#include <algorithm>
#include <cstring>

#include "synth/ParamTable.h"
#include "synth/engine/core/ControllerMap.h"
#include "synth/engine/voice/PitchBend.h"
#include "synth/engine/effects/SoftLimiter.h"

using zelk::platform::IMidiEvent;

namespace zelk::engine {

BlockRenderer::BlockRenderer(EditorHooks& hooks, ParamSink& params, MidiSink& midi,
                             EngineState& state, VoiceAllocator& allocator, EventQueue& events,
                             EventQueue& guiMidiOut)
    : mHooks(hooks),
      mParamSink(params),
      mMidi(midi),
      mState(state),
      mAllocator(allocator),
      mEvents(events),
      mGuiMidiOut(guiMidiOut),
      mVoices(state) {}

void BlockRenderer::Reset() {
  mMeterCounter = 0;
  mLastPosition = 0;
  mTransportRunning = false;
  // Blocks longer than a refresh interval still feed the lights once per block.
  const double period =
      mState.blockFrames > 0 ? mState.sampleRate / mState.blockFrames / 18.0 : 1.0;
  // Counts render calls, not samples: 44100 Hz with 512-frame blocks gives 4.78, cut to 4. The
  // upper bound keeps the cast within int, the lower one keeps the period at least one call.
  mMeterPeriod = std::max(1, static_cast<int>(std::min(period, 1e9)));
}

void BlockRenderer::ReadHostTime(const Transport& transport, int hostFrames) {
  mState.transport = transport;
  const int64_t position = transport.samplePosition;
  // A sample position that differs from the last host block's counts as running. An unchanged one
  // counts as stopped, and the notes are released only on the first such block, so keys played
  // while stopped keep sounding.
  if (position != mLastPosition) {
    mTransportRunning = true;
  } else {
    if (mTransportRunning) mAllocator.AllNotesOff(false);
    mTransportRunning = false;
  }
  mLastPosition = position;

  const double tempo = transport.tempo;
  if (tempo != mState.lastTempo) {
    mState.lastTempo = tempo;
    mState.sync.SetSamplesPerBeat(transport.samplesPerBeat);
  }
  if (mTransportRunning) mState.sync.AlignToGrid(position, hostFrames);
}

int BlockRenderer::NextEventTime(int sliceStart, int frames) const {
  if (mEventCursor >= mEvents.Count()) return frames;
  // Event offsets count from the host block, split points from the slice. With a slice starting at
  // 512 and 256 frames long, an event at 700 falls at 188, while one at 900 gives 388 and is
  // capped to 256, so it waits for a later slice.
  const int offset = mEvents[mEventCursor].offset - sliceStart;
  return offset < frames ? offset : frames;
}

void BlockRenderer::BeginBlock(int frames, const Transport& transport) {
  EngineState& s = mState;
  mSliceStart = transport.sliceStart;
  mHostFrames = std::max(transport.hostBlockFrames, mSliceStart + frames);
  if (mSliceStart == 0) {
    ReadHostTime(transport, mHostFrames);
    // Prepared against the whole host block rather than this slice, since later slices read on
    // from the same cursor.
    mEvents.Prepare(mHostFrames);
    mEventCursor = 0;
  }
  // The lanes take the voices' settings afresh with every call: parameters may have changed
  // them in between, and envelopes that have come to hold since let the kernel use held values.
  s.voices.MarkChanged();

  // Decays once per call; the limiter's result can then only raise it, so a peak fades gradually.
  s.overload = std::max(s.overload - s.overloadDecay, 0.0);
  mNextStep = s.AnySmootherMoving() ? 0 : frames;
  mNextEvent = NextEventTime(mSliceStart, frames);
  mNextSync = s.sync.NextPoint(frames);
}

int BlockRenderer::SpanEnd(int pos, int frames) {
  EngineState& s = mState;
  // At a shared position the smoothers step first, then the events apply, then the sync point
  // retriggers, so a note starting there is already counted as held.
  if (pos == mNextStep) {
    StepSmoothers();
    mNextStep += s.smootherInterval;
    // Once every smoother has stopped, the steps before the next event would change nothing
    // and only cut the voices' span: the first that can is the first after that event.
    if (!s.AnySmootherMoving()) {
      // With an interval of 64 and the next event at 100 this gives 128. An event exactly at 128
      // gives 192, because the step at 128 runs before that event. Steps stay on multiples of the
      // interval.
      mNextStep = (mNextEvent / s.smootherInterval + 1) * s.smootherInterval;
    }
  }
  // Several events can share an offset, so all of them are taken before rendering resumes.
  while (pos == mNextEvent) {
    HandleRecord(mEvents[mEventCursor++]);
    mNextEvent = NextEventTime(mSliceStart, frames);
  }
  if (pos == mNextSync) {
    RetriggerHeldVoices();
    mNextSync += s.sync.Period();
  }
  return std::min({frames, mNextStep, mNextEvent, mNextSync});
}

void BlockRenderer::EndBlock(double** outputs, int frames) {
  RunOutputChain(outputs[0], outputs[1], frames);

  if (++mMeterCounter >= mMeterPeriod) {
    mMeterCounter = 0;
    FeedIndicators();
  }

  if (mSliceStart + frames >= mHostFrames) {
    mEvents.Clear();
    mEventCursor = 0;
    for (int i = 0; i < mGuiMidiOut.Count(); ++i) mMidi.SendMidi(mGuiMidiOut[i]);
    mGuiMidiOut.Clear();
  }
}

void BlockRenderer::RunOutputChain(double* left, double* right, int frames) {
  EngineState& s = mState;
  const std::size_t bytes = sizeof(double) * static_cast<std::size_t>(frames);
  // With the effect silent both channels are equal, so the limiter runs once and its result is
  // copied. Otherwise the copy comes first, as the effect needs both channels filled.
  if (s.effects.Level().current == 0.0) {
    s.overload = std::max(s.overload, SoftLimiter::ProcessBlock(left, frames));
    std::memcpy(right, left, bytes);
    return;
  }
  std::memcpy(right, left, bytes);
  s.effects.ProcessBlock(left, right, frames);
  s.overload = std::max(s.overload, SoftLimiter::ProcessBlock(left, frames));
  s.overload = std::max(s.overload, SoftLimiter::ProcessBlock(right, frames));
}

void BlockRenderer::StepSmoothers() {
  EngineState& s = mState;
  // Read before stepping: a smoother that arrives with this step stops moving, yet its final value
  // must still reach the voices and filters.
  const bool fineTune = s.fineTune2.moving;
  const bool cutoff = s.cutoff.moving || s.cutoffModAmount.moving;
  const bool highPass = s.highPass.moving;
  const bool outputSustain = s.outputSustain.moving;
  const bool filterSustain = s.filterSustain.moving;
  for (ParamSmoother* smoother : s.Smoothers()) {
    if (smoother->moving) smoother->Step();
  }
  if (fineTune) s.RepitchAll();
  if (cutoff) s.FollowCutoff();
  if (highPass) s.output.SetHighPassFrequency(s.highPass.current);
  if (outputSustain) {
    for (Voice& voice : s.voices.EditAll()) {
      voice.outputEnvelope.SetSustain(s.outputSustain.current);
    }
  }
  if (filterSustain) {
    for (Voice& voice : s.voices.EditAll()) {
      voice.filterEnvelope.SetSustain(s.filterSustain.current);
    }
  }
}

void BlockRenderer::HandleRecord(const IMidiEvent& event) {
  EngineState& s = mState;
  // Masked to 0..127 so a malformed byte cannot index outside the keys.
  const int key = event.data1 & 0x7F;
  switch (event.status >> 4) {
    case IMidiEvent::kNoteOff:
      mAllocator.NoteOff(key);
      mAllocator.Lights().Show(key, false);
      break;
    case IMidiEvent::kNoteOn: {
      const int velocity = event.data2 & 0x7F;
      // A note-on with velocity 0 is a release by MIDI convention.
      if (velocity > 0)
        mAllocator.NoteOn(key, velocity);
      else
        mAllocator.NoteOff(key);
      mAllocator.Lights().Show(key, velocity > 0);
      break;
    }
    case IMidiEvent::kPitchWheel: {
      const double bend = PitchBend::FromMidi(event.data1, event.data2);
      s.pitchBend.Jump(bend);
      mHooks.ShowWheel(bend, true);
      break;
    }
    case IMidiEvent::kControlChange: {
      // Only the smoothed controllers and the wheel are queued.
      const ControllerRoute* route = ControllerMap::Route(event.data1);
      if (!route) break;
      const double x = (event.data2 & 0x7F) / 127.0;
      const double target = route->targetScale * x + route->targetOffset;
      ParamSmoother& smoother = route->smoother(s);
      // The wheel takes effect at once and shows in the editor; other routed controllers glide to
      // their target. Data 127 gives x = 1, so the target is the route's scale plus its offset.
      if (route->kind == ControllerKind::kWheel) {
        s.params.Set(route->param, mParamSink.ParamMovedByEngine(route->param, x, false));
        smoother.Jump(target);
        mHooks.ShowWheel(x, false);
      } else {
        s.params.Set(route->param, mParamSink.ParamMovedByEngine(route->param, x, true));
        smoother.SetTarget(target);
      }
      break;
    }
    default:
      break;
  }
}

void BlockRenderer::RetriggerHeldVoices() {
  EngineState& s = mState;
  const bool output = s.sync.SyncOutput();
  const bool filter = s.sync.SyncFilter();
  for (Voice& voice : s.voices.EditAll()) {
    // A stamp of 0 means the voice's key is not held, so releasing voices are left to fade.
    if (mAllocator.KeyStamp(voice.note) == 0) continue;
    if (output) voice.outputEnvelope.Retrigger();
    if (filter) voice.filterEnvelope.Retrigger();
  }
}

void BlockRenderer::FeedIndicators() {
  const EngineState& s = mState;
  IndicatorSnapshot snapshot;
  // Three readings of the same LFO, a third apart.
  snapshot.lfo1[0] = s.lfo1.ValueAtOffset(0.0);
  snapshot.lfo1[1] = s.lfo1.ValueAtOffset(1.0 / 3.0);
  snapshot.lfo1[2] = s.lfo1.ValueAtOffset(2.0 / 3.0);
  snapshot.oscillator1Level = s.params[kParamOsc1Level];
  snapshot.oscillator2Level = s.params[kParamOsc2Level];
  snapshot.syncCountdown = s.sync.Countdown();
  snapshot.syncPeriod = s.sync.Period();
  snapshot.syncFilter = s.sync.SyncFilter();
  snapshot.syncOutput = s.sync.SyncOutput();
  snapshot.lfo2 = s.lfo2.ValueAtOffset(0.0);
  snapshot.tremolo = s.params[kParamTremolo];
  for (int i = 0; i < EngineState::kVoices; ++i) {
    snapshot.voiceEnvelope[i] = s.voices[i].outputEnvelope.Output();
    snapshot.voiceActive[i] = s.voices[i].IsActive();
  }
  snapshot.overload = s.overload;
  mHooks.FeedIndicators(snapshot);
}

}  // namespace zelk::engine
