#pragma once

#include "plug/IMidiEvent.h"
#include "synth/engine/BlockRenderer.h"
#include "synth/engine/ControllerMap.h"
#include "synth/engine/EditorHooks.h"
#include "synth/engine/EngineState.h"
#include "synth/engine/EventQueue.h"
#include "synth/engine/ParamApplier.h"
#include "synth/engine/VoiceAllocator.h"

class IPlugBase;

// The synthesizer's sound engine: turns MIDI events and parameter values into audio. The
// plug-in forwards its parameter changes, resets, blocks and MIDI input here; every call comes
// with the plug-in's instance lock held.
class SynthEngine {
public:
  SynthEngine(IPlugBase& plug, EditorHooks& hooks);
  SynthEngine(const SynthEngine&) = delete;
  SynthEngine& operator=(const SynthEngine&) = delete;

  void ParamChanged(int paramIndex);
  void ResetProcessing();
  // outputs[0] left, outputs[1] right.
  void RenderBlock(double** outputs, int frames);
  // Applies or queues the event, then passes it on to the host.
  void HandleMidiEvent(const IMidiEvent& event);

  // The editor's keyboard: plays (velocity > 0) or releases the note at once; the host hears
  // of it after the next block.
  void PlayGuiKey(int key, int velocity);
  // The editor's pitch wheel, -1..1: glides there and tells the host at once.
  void GuiPitchBend(double bend);
  void AllNotesOff(bool notifyHost);

  const EngineState& State() const { return mState; }
  const VoiceAllocator& Allocator() const { return mAllocator; }
  const BlockRenderer& Renderer() const { return mRenderer; }
  int QueuedEvents() const { return mEvents.Count(); }
  // Tests restart the random sequence to make voices repeatable.
  RandomSource& Random() { return mState.random; }
  // Tests compare the normal render with the plain one.
  void SetPlainRender(bool plain) { mState.plainRender = plain; }
  void SetBaselineLanes(bool baseline) { mState.baselineLanes = baseline; }

private:
  static constexpr double kNoBend = 2.0;  // above every bend, so any bend differs from it

  void Queue(const IMidiEvent& event);

  IPlugBase& mPlug;
  EditorHooks& mHooks;
  ControllerMap mControllers;
  EngineState mState;
  VoiceAllocator mAllocator;
  ParamApplier mParams;
  EventQueue mEvents;
  EventQueue mGuiMidiOut;
  BlockRenderer mRenderer;
  double mLastWheel = -1.0;
  double mLastBend = 0.0;
};
