#pragma once

#include <memory>
#include <utility>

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

// The synthesizer's sound engine: turns MIDI events and parameter values into audio. It knows
// no host and no editor: an adapter pushes plain parameter values, the context, each block's
// transport and the MIDI input, and hears back through the sinks and the editor hooks. Calls
// are never concurrent (the adapter holds its instance lock).
class SynthEngine {
public:
  SynthEngine(EditorHooks& hooks, ParamSink& params, MidiSink& midi);
  SynthEngine(const SynthEngine&) = delete;
  SynthEngine& operator=(const SynthEngine&) = delete;

  // Every unit set up for the rate and block size. A Reset follows before the next block.
  void Prepare(const EngineContext& context);
  // Silence, every parameter group applied again, the transport stopped; the tempo is the
  // transport's, which also serves tempo-sync changes until the next block brings another.
  void Reset(const Transport& transport);
  // Indices outside 0..kParamCount - 1 change nothing.
  void SetParam(int paramIndex, double plainValue);
  // outputs[0] left, outputs[1] right; frames at most the prepared maximum.
  void ProcessBlock(double** outputs, int frames, const Transport& transport);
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
  // The voices render through a Loop made on this engine's state from now on, instead of the
  // engine's own lanes: tests hold the lanes to their baseline code and to the voice-by-voice
  // oracle. Allocates; not for the audio thread.
  template <class Loop, class... Args>
  Loop& UseVoiceLoop(Args&&... args) {
    auto loop = std::make_unique<Loop>(mState, std::forward<Args>(args)...);
    Loop& made = *loop;
    mRenderer.UseVoiceLoop(std::move(loop));
    return made;
  }

private:
  static constexpr double kNoBend = 2.0;  // above every bend, so any bend differs from it

  void Queue(const platform::IMidiEvent& event);
  // Sets the parameter as the controller moved it and applies it.
  void MoveParam(int paramIndex, double normalized);
  void HandleSpecialController(const ControllerRoute& route, double x);

  ParamSink& mParamSink;
  MidiSink& mMidiSink;
  EngineState mState;
  VoiceAllocator mAllocator;
  ParamApplier mParams;
  EventQueue mEvents;
  EventQueue mGuiMidiOut;
  BlockRenderer mRenderer;
  double mLastWheel = -1.0;
  double mLastBend = 0.0;
};

}  // namespace zelk::engine
