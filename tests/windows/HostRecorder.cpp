/*
 * Plays the host for the instances under test: the static callback finds the one recorder, logs
 * the call, then picks a reply by opcode. Calls and MIDI copies from different instances pile up
 * in the same two lists until Clear empties them. An opcode without a case of its own is still
 * logged, and gets 0.
 */
#include "tests/windows/HostRecorder.h"

#include <cstring>

namespace zelk {

HostRecorder::HostRecorder() {
  mTime.sampleRate = 44100.0;
  mTime.tempo = 120.0;
  mTime.timeSigNumerator = 4;
  mTime.timeSigDenominator = 4;
  // Only tempo and time signature are flagged valid; the fields not set here stay zero from the
  // member's initializer.
  mTime.flags = kVstTempoValid | kVstTimeSigValid;
}

HostRecorder& HostRecorder::Instance() {
  static HostRecorder recorder;
  return recorder;
}

intptr_t VSTCALLBACK HostRecorder::Callback(AEffect*, int32_t opcode, int32_t index, intptr_t value,
                                            void* ptr, float opt) {
  HostRecorder& host = Instance();
  host.mCalls.push_back({opcode, index, value, opt});
  return host.Answer(opcode, ptr);
}

intptr_t HostRecorder::Answer(int32_t opcode, void* ptr) {
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetTime:
      return reinterpret_cast<intptr_t>(&mTime);
    case audioMasterProcessEvents: {
      const auto* list = static_cast<const VstEvents*>(ptr);
      if (!list) return 0;
      for (int32_t i = 0; i < list->numEvents; ++i) {
        const VstEvent* event = list->events[i];
        // The cast below holds only for MIDI events, so null entries and other types are passed
        // over.
        if (!event || event->type != kVstMidiType) continue;
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        MidiOut out{midi->deltaFrames, {}};
        std::memcpy(out.bytes, midi->midiData, sizeof out.bytes);
        mMidi.push_back(out);
      }
      return 1;
    }
    case audioMasterGetProductString:
      if (ptr) std::strcpy(static_cast<char*>(ptr), "Zelk Windows test host");
      return 1;
    case audioMasterGetVendorVersion:
      return 1000;
    default:
      return 0;
  }
}

void HostRecorder::Clear() {
  mCalls.clear();
  mMidi.clear();
}

int HostRecorder::Count(int32_t opcode) const {
  int n = 0;
  for (const Call& call : mCalls) n += call.opcode == opcode;
  return n;
}

}  // namespace zelk
