#pragma once

#include <string>

#include "plug/PresetFile.h"

namespace zelk::plug {
class IPlugBase;
}  // namespace zelk::plug

namespace zelk::standalone {

// The instrument's programs and bank as VST 2 preset files, the same bytes a host saves for the
// plug-in: a program file holds the program chunk, a bank file the bank chunk and the current
// program. Loading is all or nothing: a file that is damaged, another plug-in's or of the
// wrong kind is refused with its reason and changes nothing.
class PresetFiles {
public:
  using Kind = plug::PresetFile::Kind;

  // Each under the instance lock. Saving a bank first stores the live sound in its program.
  static plug::PresetFile Capture(plug::IPlugBase& plug, Kind kind);
  // An empty text, or why the file was refused ("is not a VST preset file").
  static std::string Apply(plug::IPlugBase& plug, const plug::PresetFile& file, Kind kind);

  // The same through files, with the same reasons (saving: the whole failure).
  static std::string Load(plug::IPlugBase& plug, const std::string& path, Kind kind);
  static std::string Save(plug::IPlugBase& plug, const std::string& path, Kind kind);
};

}  // namespace zelk::standalone
