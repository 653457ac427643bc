#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "synth/FactoryBank.h"
#include "tools/manual/PresetComments.h"

namespace zelk::manual {

// The manual's list of factory sounds in Markdown: program number, name, register and a line on
// its character; the names and registers from the bank itself, the lines from the sound
// designer's comments.
class SoundList {
public:
  SoundList(std::span<const FactoryPreset> bank, const std::vector<PresetComment>& comments);

  // False with a reason when the comments do not match the bank slot for slot.
  bool Write(std::ostream& out, std::string& error) const;

private:
  std::span<const FactoryPreset> mBank;
  const std::vector<PresetComment>& mComments;
};

}  // namespace zelk::manual
