#pragma once

#include "plug/IStateBlob.h"

namespace zelk::plug {

// One program slot: whether it holds a preset, its name and its parameter values (in the
// form of the plain parameter list, no header or marker).
struct IPresetSlot {
  static constexpr int kMaxNameLen = 258;

  bool initialised = false;
  char name[kMaxNameLen + 1] = {};
  // A slot holds one value list; a page for each of a hundred slots would only sit unused.
  IStateBlob state{64};

  // Copies text as the name, cut to the name field.
  void SetName(const char* text);
};

}  // namespace zelk::plug
