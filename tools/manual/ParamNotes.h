#pragma once

#include <span>

#include "synth/ParamTable.h"

namespace zelk::manual {

// The manual's text for every parameter: the panel section it belongs to and what it does.
// The parameter reference is generated from this table and the parameter table together.
struct ParamNote {
  ParamIndex index;
  const char* section;
  const char* text;
};

// The sections in the order the reference presents them, each a heading of its own.
std::span<const char* const> ParamSections();

// One note per parameter, row i for parameter i.
std::span<const ParamNote> ParamNotes();

}  // namespace zelk::manual
