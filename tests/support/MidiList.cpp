/*
 * Fills the next free event slot and links it into the host-style pointer list.
 */
#include "tests/support/MidiList.h"

namespace zelk {

bool MidiList::Add(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2) {
  if (mList.numEvents >= kCapacity) return false;
  VstMidiEvent& midi = mEvents[mList.numEvents];
  // Clears what an earlier use of the slot left behind.
  midi = VstMidiEvent{};
  midi.type = kVstMidiType;
  midi.byteSize = sizeof(VstMidiEvent);
  midi.deltaFrames = deltaFrames;
  midi.midiData[0] = static_cast<char>(status);
  midi.midiData[1] = static_cast<char>(data1);
  midi.midiData[2] = static_cast<char>(data2);
  // Points into this object's own storage, so the list must outlive its use.
  mList.events[mList.numEvents++] = reinterpret_cast<VstEvent*>(&midi);
  return true;
}

}  // namespace zelk
