#pragma once

#include <string>

#include "editor/ViewSize.h"
#include "standalone/AudioSettings.h"

namespace zelk::standalone {

// What one run of the program keeps for the next besides the bank: the audio and MIDI
// settings and the editor's view.
struct SessionSettings {
  AudioSettings audio;
  // The panel's view; without one kept, the editor's starting size is taken.
  bool viewKept = false;
  editor::ViewSize view = editor::ViewSize::k100;
  bool keyboard = true;

  // The text of a settings file, one "key = value" a line; '#' starts a comment.
  std::string Format() const;
  // Reads such a text into *out, changing nothing and saying why when a line is not one this
  // program writes (an unknown key, a value out of range).
  static bool Parse(const std::string& text, SessionSettings* out, std::string* reason);
};

}  // namespace zelk::standalone
