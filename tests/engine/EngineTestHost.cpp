/*
 * Lets a test stand in for the host: the callback carries no pointer to its owner, so it finds the
 * host through one file-level pointer that the constructor sets and the destructor clears. A newer
 * host takes over from an older one.
 */
#include "tests/engine/EngineTestHost.h"

namespace {

EngineTestHost* gActive = nullptr;

intptr_t VSTCALLBACK Answer(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  EngineTestHost* host = gActive;
  if (!host) return 0;
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetTime:
      return reinterpret_cast<intptr_t>(&host->time);
    case audioMasterProcessEvents: {
      const auto* list = static_cast<const VstEvents*>(ptr);
      for (int i = 0; i < list->numEvents; ++i) {
        // Entries share a common header, so the type is checked before the MIDI bytes are read.
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(list->events[i]);
        if (midi->type != kVstMidiType) continue;
        host->midiOut.push_back({midi->deltaFrames, uint8_t(midi->midiData[0]),
                                 uint8_t(midi->midiData[1]), uint8_t(midi->midiData[2])});
      }
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace

EngineTestHost::EngineTestHost() {
  time.sampleRate = 44100.0;
  time.tempo = 120.0;
  time.flags = kVstTempoValid;
  gActive = this;
}

EngineTestHost::~EngineTestHost() {
  // Destroying a host that a newer one has replaced leaves the newer one active.
  if (gActive == this) gActive = nullptr;
}

audioMasterCallback EngineTestHost::Callback() const { return Answer; }
