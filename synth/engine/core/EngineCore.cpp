/*
 * Takes parameter changes, MIDI events and editor gestures and passes them to the shared state,
 * the voice allocator or a queue the renderer reads. Notes, smoothed controllers, wheel and bend
 * wait in that queue to take effect at their time in the block, while direct and special
 * controllers act on arrival. Controller moves that set a parameter here go through SetParam,
 * which stores the plain value before applying it. Prepare must run before Reset, because Reset
 * works out pitches from the sample rate Prepare stores.
 */
#include "synth/engine/core/EngineCore.h"

#include "synth/ParamTable.h"
#include "synth/engine/voice/PitchBend.h"

using zelk::platform::IMidiEvent;

namespace zelk::engine {

EngineCore::EngineCore(EditorHooks& hooks, ParamSink& params, MidiSink& midi)
    : mState(WaveTableBank::Shared()),
      mParamSink(params),
      mMidiSink(midi),
      mAllocator(hooks, midi, mState),
      mParams(hooks, mState, mAllocator),
      mRenderer(hooks, params, midi, mState, mAllocator, mEvents, mGuiMidiOut) {}

void EngineCore::Prepare(const EngineContext& context) {
  EngineState& s = mState;
  s.sampleRate = context.sampleRate;
  s.blockFrames = context.maxBlockFrames;
  // At oversampling 4 the smoothers step every 8 * 4 = 32 samples, as often per second as without
  // it.
  s.smootherInterval = EngineState::kSmootherInterval * context.oversampling;
  const double sr = s.sampleRate;
  s.voices.Prepare(sr);
  s.lfo1.Prepare(sr);
  s.lfo2.Prepare(sr);
  s.noiseLowPass.Prepare(sr);
  s.noiseHighPass.Prepare(sr);
  s.output.Prepare(sr);
  // A block of 441 frames at 44100 Hz gives 0.01 seconds.
  s.overloadDecay = s.blockFrames / sr;
  s.effects.Prepare(sr);
}

void EngineCore::SetParam(int paramIndex, double plainValue) {
  if (paramIndex < 0 || paramIndex >= kParamCount) return;
  mState.params.Set(paramIndex, plainValue);
  mParams.Apply(paramIndex);
}

void EngineCore::Reset(const Transport& transport) {
  EngineState& s = mState;
  s.transport = transport;

  s.voices.Reset();
  mAllocator.ClearKeys();

  mParams.ApplyForReset();

  s.noiseLowPass.Reset();
  s.noiseHighPass.Reset();
  s.output.Reset();
  s.effects.Reset();

  // The steps below read current values, for instance the fine tuning in RepitchAll, so each
  // smoother must first stand at the target the parameters just set. Smoothers() leaves out the
  // effect section's own, hence the separate jumps.
  for (ParamSmoother* smoother : s.Smoothers()) smoother->Jump(smoother->target);
  s.effects.Level().Jump(s.effects.Level().target);
  s.effects.Depth().Jump(s.effects.Depth().target);
  s.effects.Delay().Jump(s.effects.Delay().target);

  s.RepitchAll();
  for (Voice& voice : s.voices.EditAll()) {
    voice.outputEnvelope.SetSustain(s.outputSustain.current);
    voice.filterEnvelope.SetSustain(s.filterSustain.current);
  }
  s.output.SetHighPassFrequency(s.highPass.current);
  s.FollowCutoff();

  mRenderer.Reset();
  mAllocator.AllNotesOff(false);
}

void EngineCore::HandleMidiEvent(const IMidiEvent& event) {
  // Channel messages give their upper four bits, so 0x93 becomes 9; system messages give 0, fall
  // to the default case and still reach the sink.
  const int kind = (event.status >= 0x80 && event.status < 0xF0) ? event.status >> 4 : 0;
  switch (kind) {
    case IMidiEvent::kNoteOff:
    case IMidiEvent::kNoteOn:
      Queue(event);
      break;
    case IMidiEvent::kControlChange: {
      const ControllerRoute* route = ControllerMap::Route(event.data1 & 0x7F);
      if (!route) break;
      const double x = (event.data2 & 0x7F) / 127.0;
      switch (route->kind) {
        case ControllerKind::kDirect:
          MoveParam(route->param, x);
          break;
        case ControllerKind::kSmoothed:
          Queue(event);
          break;
        case ControllerKind::kWheel:
          // A repeated wheel value takes no room in the queue, but the sink still gets the event.
          if (x != mLastWheel) {
            mLastWheel = x;
            Queue(event);
          }
          break;
        case ControllerKind::kSpecial:
          HandleSpecialController(*route, x);
          break;
      }
      break;
    }
    case IMidiEvent::kProgramChange:
      mParamSink.LoadProgram(event.data1 & 0x7F);
      break;
    case IMidiEvent::kPitchWheel: {
      const double bend = PitchBend::FromMidi(event.data1, event.data2);
      if (bend != mLastBend) {
        mLastBend = bend;
        Queue(event);
      }
      break;
    }
    default:
      break;
  }
  mMidiSink.SendMidi(event);
}

void EngineCore::MoveParam(int paramIndex, double normalized) {
  // The sink is handed the normalized value and returns the plain one that SetParam stores.
  SetParam(paramIndex, mParamSink.ParamMovedByEngine(paramIndex, normalized, true));
}

void EngineCore::HandleSpecialController(const ControllerRoute& route, double x) {
  switch (route.controller) {
    case 64:
      mAllocator.SetSustainPedal(x >= 0.5);
      break;
    case 93:
      // Controller 93 covers the upper half of the range: value 0 gives 0.5, 127 gives 1.0.
      MoveParam(route.param, (x + 1.0) / 2.0);
      break;
    case 95:
      // Controller 95 covers the lower half, reversed: value 0 gives 0.5, 127 gives 0.0.
      MoveParam(route.param, (1.0 - x) / 2.0);
      break;
    case 123:
      mAllocator.AllNotesOff(false);
      break;
    default:
      break;
  }
}

void EngineCore::Queue(const IMidiEvent& event) {
  // A full queue may have dropped the last wheel or bend value queued; forgetting both lets the
  // next one through even when it repeats that value.
  if (!mEvents.Push(event)) {
    // Wheel values lie in 0..1, so -1 differs from whatever comes next.
    mLastWheel = -1.0;
    mLastBend = kNoBend;
  }
}

void EngineCore::PlayGuiKey(int key, int velocity) {
  key &= 0x7F;
  mAllocator.Lights().MarkShownByEditor(key);
  if (velocity > 0) {
    mAllocator.NoteOn(key, velocity);
    mGuiMidiOut.Push(IMidiEvent::MakeNoteOn(key, velocity, 0));
  } else {
    mAllocator.NoteOff(key);
    mGuiMidiOut.Push(IMidiEvent::MakeNoteOff(key, 0));
  }
}

void EngineCore::GuiPitchBend(double bend) {
  mState.pitchBend.SetTarget(bend);
  mMidiSink.SendMidi(IMidiEvent::MakePitchBend(bend));
}

void EngineCore::AllNotesOff(bool notifyHost) { mAllocator.AllNotesOff(notifyHost); }

}  // namespace zelk::engine
