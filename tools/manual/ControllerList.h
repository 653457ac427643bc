#pragma once

#include <ostream>
#include <span>

#include "synth/ParamTable.h"
#include "synth/engine/ControllerMap.h"

// The manual's table of the MIDI controllers that set a parameter directly, in controller
// order, from the engine's own controller map.
class ControllerList {
public:
  ControllerList(const ControllerMap& map, std::span<const ParamRow> rows);

  void Write(std::ostream& out) const;

private:
  const ControllerMap& mMap;
  std::span<const ParamRow> mRows;
};
