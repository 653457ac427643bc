/*
 * Collects the short MIDI messages of a block in one vector and, on request, lays out a second
 * buffer as a VstEvents header followed by pointers into the first.
 */
#include "tools/render/host/VstEventList.h"

#include <algorithm>
#include <cstddef>

namespace zelk::render {

void VstEventList::AddMidi(int32_t deltaFrames, const uint8_t* bytes, int size) {
  VstMidiEvent event{};
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  event.deltaFrames = deltaFrames;
  // Copies at most three bytes; a two-byte message keeps the zero from the initialiser as its last
  // byte.
  for (int i = 0; i < size && i < 3; ++i) event.midiData[i] = static_cast<char>(bytes[i]);
  mMidi.push_back(event);
}

VstEvents* VstEventList::Events() {
  constexpr std::size_t kHeaderCells = offsetof(VstEvents, events) / sizeof(intptr_t);
  static_assert(offsetof(VstEvents, events) % sizeof(intptr_t) == 0);
  const std::size_t cells = kHeaderCells + std::max<std::size_t>(mMidi.size(), 2);
  if (mList.size() < cells) mList.resize(cells);
  auto* events = reinterpret_cast<VstEvents*>(mList.data());
  events->numEvents = Size();
  events->reserved = 0;
  // events[] is declared with two entries; the allocation above holds one per event.
  auto** slots = reinterpret_cast<VstEvent**>(mList.data() + kHeaderCells);
  for (std::size_t i = 0; i < mMidi.size(); ++i) {
    // Growing mMidi may move its elements, so the pointers are refilled on every call.
    slots[i] = reinterpret_cast<VstEvent*>(&mMidi[i]);
  }
  return events;
}

}  // namespace zelk::render
