/*
 * Stores a preset name with truncation, taking null as empty.
 */
#include "plug/IPresetSlot.h"

#include <cstdio>

void IPresetSlot::SetName(const char* text) {
  std::snprintf(name, sizeof name, "%s", text ? text : "");
}
