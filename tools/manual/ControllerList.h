#pragma once

#include <ostream>
#include <span>

#include "synth/ParamTable.h"
#include "synth/engine/core/ControllerMap.h"

namespace zelk::manual {

// The manual's table of the MIDI controllers that set a parameter directly, in controller
// order, from the engine's own controller table.
class ControllerList {
public:
  explicit ControllerList(std::span<const ParamRow> rows);

  void Write(std::ostream& out) const;

private:
  std::span<const ParamRow> mRows;
};

}  // namespace zelk::manual
