#pragma once

#include <istream>
#include <string>
#include <vector>

namespace zelk::manual {

// The sound designer's comments in the factory bank's source: each preset entry is preceded by
// a comment "// N: what it sounds like...", which may run on over further comment lines.
struct PresetComment {
  int slot;
  std::string name;
  std::string text;
};

class PresetComments {
public:
  // Every commented entry in file order. False with a reason when an entry has no comment,
  // or a comment's number is not the entry's slot.
  static bool Parse(std::istream& in, std::vector<PresetComment>& out, std::string& error);

  // The first sentence of a comment: the character of the sound, without the notes on how it
  // is stored that sometimes follow.
  static std::string FirstSentence(const std::string& text);
};

}  // namespace zelk::manual
