#pragma once

#include "tests/support/PluginInstance.h"

namespace zelk::synth {
class SynthPlug;
}  // namespace zelk::synth

namespace zelk {

// The synthesizer linked into the test, made the way the exported entry point makes it
// (MakePlug, then a preset for a plug-in that has none) and used as a host uses a loaded one;
// Plug() is the handle to its inside for the suites that look there.
class InProcessEffect : public PluginInstance {
public:
  explicit InProcessEffect(audioMasterCallback host);

  synth::SynthPlug& Plug() const;
};

}  // namespace zelk
