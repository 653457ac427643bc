#pragma once

#include <cstdint>
#include <vector>

#include "plug/IMidiEvent.h"
#include "plug/VstAbi.h"

// A host callback for in-process engine tests: it reports a settable song position and tempo
// and keeps the MIDI the plug-in sends. One host is active at a time.
struct EngineTestHost {
  EngineTestHost();
  ~EngineTestHost();
  EngineTestHost(const EngineTestHost&) = delete;
  EngineTestHost& operator=(const EngineTestHost&) = delete;

  audioMasterCallback Callback() const;

  VstTimeInfo time{};
  std::vector<IMidiEvent> midiOut;
};
