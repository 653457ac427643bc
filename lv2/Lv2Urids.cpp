/*
 * Turns the URI strings of atoms, MIDI, transport and the plug-in's own messages into the host's
 * integer ids, so that events can be told apart by comparing integers. The ids belong to the host
 * that hands them out, which is why they are fetched through its map for each instance rather than
 * kept as constants.
 */
#include "lv2/Lv2Urids.h"

#include <lv2/atom/atom.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include "lv2/Lv2Uris.h"

namespace zelk::lv2 {

namespace {

LV2_URID Map(const LV2_URID_Map& map, const char* uri) { return map.map(map.handle, uri); }

}  // namespace

// The map is used only during construction and not kept. No id depends on another, so their order
// is free. atomChunk is the standard type for raw bytes, while chunk is the plug-in's own state
// property.
Lv2Urids::Lv2Urids(const LV2_URID_Map& map)
    : atomBool(Map(map, LV2_ATOM__Bool)),
      atomInt(Map(map, LV2_ATOM__Int)),
      atomLong(Map(map, LV2_ATOM__Long)),
      atomFloat(Map(map, LV2_ATOM__Float)),
      atomDouble(Map(map, LV2_ATOM__Double)),
      atomObject(Map(map, LV2_ATOM__Object)),
      atomBlank(Map(map, LV2_ATOM__Blank)),
      atomSequence(Map(map, LV2_ATOM__Sequence)),
      atomVector(Map(map, LV2_ATOM__Vector)),
      atomChunk(Map(map, LV2_ATOM__Chunk)),
      atomEventTransfer(Map(map, LV2_ATOM__eventTransfer)),
      midiEvent(Map(map, LV2_MIDI__MidiEvent)),
      timePosition(Map(map, LV2_TIME__Position)),
      timeFrame(Map(map, LV2_TIME__frame)),
      timeSpeed(Map(map, LV2_TIME__speed)),
      timeBeatsPerMinute(Map(map, LV2_TIME__beatsPerMinute)),
      timeBeatsPerBar(Map(map, LV2_TIME__beatsPerBar)),
      timeBeatUnit(Map(map, LV2_TIME__beatUnit)),
      chunk(Map(map, kChunkUri)),
      msgParam(Map(map, kMsgParamUri)),
      msgKey(Map(map, kMsgKeyUri)),
      msgKeyState(Map(map, kMsgKeyStateUri)),
      msgBend(Map(map, kMsgBendUri)),
      msgWheel(Map(map, kMsgWheelUri)),
      msgPanic(Map(map, kMsgPanicUri)),
      msgCable(Map(map, kMsgCableUri)),
      msgLights(Map(map, kMsgLightsUri)),
      msgUiOn(Map(map, kMsgUiOnUri)),
      propIndex(Map(map, kPropIndexUri)),
      propValue(Map(map, kPropValueUri)),
      propNote(Map(map, kPropNoteUri)),
      propVelocity(Map(map, kPropVelocityUri)),
      propOn(Map(map, kPropOnUri)),
      propLevels(Map(map, kPropLevelsUri)),
      propPortBehind(Map(map, kPropPortBehindUri)) {}

}  // namespace zelk::lv2
