/*
 * Ties the allocator, parameter applier, event queues and block renderer together around one
 * EngineState. Notes, pitch bends, the mod wheel and some controllers are queued for the renderer,
 * while mapped controllers, the sustain pedal and program changes act at once. Keys played in the
 * editor go straight to the allocator and leave their MIDI message in a second queue.
 */
#include "synth/engine/SynthEngine.h"

#include "graphics/IGraphicsCore.h"
#include "plug/IPlugBase.h"
#include "synth/ParamTable.h"
#include "synth/engine/PitchBend.h"

SynthEngine::SynthEngine(IPlugBase& plug, EditorHooks& hooks)
    : mPlug(plug),
      mHooks(hooks),
      mState(WaveTableBank::Shared()),
      mAllocator(plug, hooks, mState),
      mParams(plug, hooks, mState, mAllocator),
      mRenderer(plug, hooks, mState, mAllocator, mEvents, mGuiMidiOut) {}

void SynthEngine::ParamChanged(int paramIndex) { mParams.Apply(paramIndex); }

void SynthEngine::ResetProcessing() {
  EngineState& s = mState;
  // The rate and block size come first because later steps read them from the state, as
  // ApplyPortamento does for its glide length.
  s.sampleRate = mPlug.SampleRate();
  s.blockFrames = mPlug.BlockFrames();
  const double sr = s.sampleRate;

  for (Voice& voice : s.voices) voice.SetSampleRate(sr);
  mAllocator.ClearKeys();

  mParams.ApplyDrive();
  mParams.ApplyOutputEnvelope();
  mParams.ApplyLfo1();
  mParams.ApplyFilterEnvelope();
  mParams.ApplyTempoSync();
  mParams.ApplyLfo2();
  mParams.ApplyPortamento();

  s.lfo1.SetSampleRate(sr);
  s.lfo2.SetSampleRate(sr);
  s.noiseLowPass.SetSampleRate(sr);
  s.noiseHighPass.SetSampleRate(sr);
  s.output.SetSampleRate(sr);
  s.overloadDecay = s.blockFrames / sr;
  s.effects.SetSampleRate(sr);

  // The jumps follow the group calls, which set new targets; the pitches, sustain levels and
  // high-pass below then start from settled values instead of gliding in.
  for (ParamSmoother* smoother : s.Smoothers()) smoother->Jump(smoother->target);
  s.effects.Level().Jump(s.effects.Level().target);
  s.effects.Depth().Jump(s.effects.Depth().target);
  s.effects.Delay().Jump(s.effects.Delay().target);

  s.RepitchAll();
  for (Voice& voice : s.voices) {
    voice.outputEnvelope.SetSustain(s.outputSustain.current);
    voice.filterEnvelope.SetSustain(s.filterSustain.current);
  }
  s.output.SetHighPassFrequency(s.highPass.current);

  mRenderer.Reset();
  mAllocator.AllNotesOff(false);
}

void SynthEngine::RenderBlock(double** outputs, int frames) {
  // An empty block returns before the renderer runs, so queued events wait for the next one.
  if (frames <= 0) return;
  mRenderer.Render(outputs, frames);
}

void SynthEngine::HandleMidiEvent(const IMidiEvent& event) {
  // Dropping the channel turns 0x93 into 9; system messages and stray data bytes become 0, which
  // matches no case, and are only passed on.
  const int kind = (event.status >= 0x80 && event.status < 0xF0) ? event.status >> 4 : 0;
  switch (kind) {
    case IMidiEvent::kNoteOff:
    case IMidiEvent::kNoteOn:
      Queue(event);
      break;
    case IMidiEvent::kControlChange: {
      const int controller = event.data1 & 0x7F;
      const double x = (event.data2 & 0x7F) / 127.0;
      const int param = mControllers.ParamFor(controller);
      auto setParam = [this](int index, double normalized) {
        mPlug.ParamAt(index)->SetFromNormalized(normalized);
        ParamChanged(index);
        if (IGraphicsCore* editor = mPlug.Editor()) editor->ParamChangedFromPlug(index, normalized, true);
      };
      if (param >= 0) {
        setParam(param, x);
        break;
      }
      switch (controller) {
        case 1:
          // A repeated wheel value is not queued, which saves room for other events.
          if (x != mLastWheel) {
            mLastWheel = x;
            Queue(event);
          }
          break;
        case 7:
        case 30:
        case 71:
        case 74:
        case 78:
        case 87:
        case 107:
        case 110:
        case 112:
          Queue(event);
          break;
        case 64:
          mAllocator.SetSustainPedal(x >= 0.5);
          break;
        case 93:
          // Controller 93 covers the upper half of the level, 0.5 to 1, and controller 95 mirrors
          // it from 0.5 down to 0.
          setParam(kParamEffectLevel, (x + 1.0) / 2.0);
          break;
        case 95:
          setParam(kParamEffectLevel, (1.0 - x) / 2.0);
          break;
        case 123:
          mAllocator.AllNotesOff(false);
          break;
        default:
          break;
      }
      break;
    }
    case IMidiEvent::kProgramChange:
      mPlug.LoadPreset(event.data1 & 0x7F);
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
  // Reached for every event, including repeats that were not queued and controllers with no effect
  // here.
  mPlug.SendMidiEvent(event);
}

void SynthEngine::Queue(const IMidiEvent& event) {
  // A full queue may have dropped the last wheel or bend value queued; forgetting both lets the
  // next one through even when it repeats that value.
  if (!mEvents.Push(event)) {
    mLastWheel = -1.0;
    mLastBend = kNoBend;
  }
}

void SynthEngine::PlayGuiKey(int key, int velocity) {
  key &= 0x7F;
  if (velocity > 0) {
    mAllocator.NoteOn(key, velocity);
    mGuiMidiOut.Push(IMidiEvent::MakeNoteOn(key, velocity, 0));
  } else {
    mAllocator.NoteOff(key);
    mGuiMidiOut.Push(IMidiEvent::MakeNoteOff(key, 0));
  }
}

void SynthEngine::GuiPitchBend(double bend) {
  mState.pitchBend.SetTarget(bend);
  mPlug.SendMidiEvent(IMidiEvent::MakePitchBend(bend));
}

void SynthEngine::AllNotesOff(bool notifyHost) { mAllocator.AllNotesOff(notifyHost); }
