#pragma once

#include <lv2/urid/urid.h>

namespace zelk::lv2 {

// Every URI the plug-in and its editor read or write, mapped once per instance.
struct Lv2Urids {
  explicit Lv2Urids(const LV2_URID_Map& map);

  LV2_URID atomBool, atomInt, atomLong, atomFloat, atomDouble, atomObject, atomBlank;
  LV2_URID atomSequence, atomVector, atomChunk, atomEventTransfer;
  LV2_URID midiEvent;
  LV2_URID timePosition, timeFrame, timeSpeed, timeBeatsPerMinute, timeBeatsPerBar, timeBeatUnit;
  LV2_URID chunk;
  LV2_URID msgParam, msgKey, msgKeyState, msgBend, msgWheel, msgPanic, msgCable, msgLights, msgUiOn;
  LV2_URID propIndex, propValue, propNote, propVelocity, propOn, propLevels, propPortBehind;
};

}  // namespace zelk::lv2
