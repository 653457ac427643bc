#pragma once

#include <cstdint>

#include "synth/ParamTable.h"

namespace zelk::lv2 {

// The plug-in's ports: one control input per parameter, numbered as the parameters, then the
// event ports and the two audio outputs.
enum Lv2Port : uint32_t {
  kPortFirstParam = 0,
  kPortEventsIn = kParamCount,  // MIDI, the host's transport and the editor's messages
  kPortMidiOut,                 // MIDI through and the on-screen keyboard's notes
  kPortNotify,                  // what the editor shows: values the engine moved, keys, lights
  kPortLeft,
  kPortRight,
  kPortCount,
};

// Room the event outputs ask the host for.
inline constexpr int kEventOutputBytes = 16384;

}  // namespace zelk::lv2
