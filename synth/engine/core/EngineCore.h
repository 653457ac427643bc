#pragma once

#include "plug/IMidiEvent.h"
#include "synth/engine/core/BlockRenderer.h"
#include "synth/engine/core/ControllerMap.h"
#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/EngineContext.h"
#include "synth/engine/core/EngineState.h"
#include "synth/engine/core/EventQueue.h"
#include "synth/engine/core/MidiSink.h"
#include "synth/engine/core/ParamApplier.h"
#include "synth/engine/core/ParamSink.h"
#include "synth/engine/core/Transport.h"
#include "synth/engine/voice/VoiceAllocator.h"

namespace zelk::engine {

// The sound engine but for the loop that renders its voices sample by sample, compiled once:
// BasicSynthEngine (SynthEngine.h) puts the loop on top.
class EngineCore {
public:
  EngineCore(EditorHooks& hooks, ParamSink& params, MidiSink& midi);
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;

  // Every unit set up for the rate and block size. A Reset follows before the next block.
  void Prepare(const EngineContext& context);
  // Silence, every parameter group applied again, the transport stopped; the tempo is the
  // transport's, which also serves tempo-sync changes until the next block brings another.
  void Reset(const Transport& transport);
  // Indices outside 0..kParamCount - 1 change nothing.
  void SetParam(int paramIndex, double plainValue);
  // Applies or queues the event, then passes it on to the MIDI sink.
  void HandleMidiEvent(const platform::IMidiEvent& event);

  // The editor's keyboard: plays (velocity > 0) or releases the note at once; the host hears
  // of it after the next block.
  void PlayGuiKey(int key, int velocity);
  // The editor's pitch wheel, -1..1: glides there and tells the host at once.
  void GuiPitchBend(double bend);
  void AllNotesOff(bool notifyHost);

  const EngineState& State() const { return mState; }
  const ParamValues& Params() const { return mState.params; }
  const VoiceAllocator& Allocator() const { return mAllocator; }
  const BlockRenderer& Renderer() const { return mRenderer; }
  int QueuedEvents() const { return mEvents.Count(); }
  // Tests restart the random sequence to make voices repeatable.
  RandomSource& Random() { return mState.random; }

protected:
  // outputs[0] left, outputs[1] right; frames at most the prepared maximum.
  template <class Loop>
  void ProcessBlock(Loop& loop, double** outputs, int frames, const Transport& transport) {
    if (frames > 0) mRenderer.ProcessBlock(loop, outputs, frames, transport);
  }

  EngineState mState;

private:
  static constexpr double kNoBend = 2.0;  // above every bend, so any bend differs from it

  void Queue(const platform::IMidiEvent& event);
  // Sets the parameter as the controller moved it and applies it.
  void MoveParam(int paramIndex, double normalized);
  void HandleSpecialController(const ControllerRoute& route, double x);

  ParamSink& mParamSink;
  MidiSink& mMidiSink;
  VoiceAllocator mAllocator;
  ParamApplier mParams;
  EventQueue mEvents;
  EventQueue mGuiMidiOut;
  BlockRenderer mRenderer;
  double mLastWheel = -1.0;
  double mLastBend = 0.0;
};

}  // namespace zelk::engine
