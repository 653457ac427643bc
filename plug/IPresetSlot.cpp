/*
 * Stores slot names as zero-terminated text; null gives an empty name.
 */
#include "plug/IPresetSlot.h"

#include <cstdio>

namespace zelk::plug {

void IPresetSlot::SetName(const char* text) {
  std::snprintf(name, sizeof name, "%s", text ? text : "");
}

}  // namespace zelk::plug
