#pragma once

#include "synth/engine/core/EngineCore.h"
#include "synth/engine/lanes/VoiceLanes.h"

namespace zelk::engine {

// The synthesizer's sound engine: turns MIDI events and parameter values into audio. It knows
// no host and no editor: an adapter pushes plain parameter values, the context, each block's
// transport and the MIDI input, and hears back through the sinks and the editor hooks. Calls
// are never concurrent (the adapter holds its instance lock). Loop renders the voices sample by
// sample on the engine's state: the voice lanes (SynthEngine); tests instantiate it with the
// loops they hold the lanes to.
template <class Loop>
class BasicSynthEngine : public EngineCore {
public:
  BasicSynthEngine(EditorHooks& hooks, ParamSink& params, MidiSink& midi)
      : EngineCore(hooks, params, midi), mLoop(mState) {}

  // outputs[0] left, outputs[1] right; frames at most the prepared maximum.
  void ProcessBlock(double** outputs, int frames, const Transport& transport) {
    EngineCore::ProcessBlock(mLoop, outputs, frames, transport);
  }

private:
  Loop mLoop;
};

using SynthEngine = BasicSynthEngine<VoiceLanes>;

}  // namespace zelk::engine
