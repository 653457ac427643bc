/*
 * Routes a plug-in's host calls to the one active TestHost. The constructor publishes the object
 * in a global, and the callback loads that pointer and forwards to Answer, which counts the call,
 * records it in recording mode and replies by opcode. The counters are atomic but the recording
 * vectors are plain, so a recording host must be called from one thread at a time. With no active
 * host the callback answers 0.
 */
#include "tests/support/TestHost.h"

#include <cstring>

namespace zelk {

namespace {

std::atomic<TestHost*> gActive{nullptr};

intptr_t VSTCALLBACK Dispatch(AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                              float opt) {
  TestHost* host = gActive.load();
  return host ? host->Answer(opcode, index, value, ptr, opt) : 0;
}

// Folds opcodes outside the table into the last bin so that the result can index mCounts: 64 and
// -1 both give 63.
int Bin(int32_t opcode) {
  return opcode >= 0 && opcode < TestHost::kOpcodeBins ? opcode : TestHost::kOpcodeBins - 1;
}

}  // namespace

TestHost::TestHost(Mode mode) : mMode(mode) {
  time.sampleRate = 44100.0;
  time.tempo = 120.0;
  time.timeSigNumerator = 4;
  time.timeSigDenominator = 4;
  time.flags = kVstTempoValid | kVstTimeSigValid | kVstTransportPlaying;
  gActive.store(this);
}

// Clears the global only while it still points here. If a newer host has taken over, the exchange
// fails and that host stays active.
TestHost::~TestHost() {
  TestHost* self = this;
  gActive.compare_exchange_strong(self, nullptr);
}

audioMasterCallback TestHost::Callback() const { return Dispatch; }

int TestHost::Count(int32_t opcode) const { return mCounts[Bin(opcode)].load(); }

intptr_t TestHost::Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  mCounts[Bin(opcode)].fetch_add(1);
  if (mMode == Mode::kRecording) calls.push_back({opcode, index, value, opt});
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetTime:
      // The plug-in gets the address of the member, not a copy, so it must not use it after this
      // host is gone.
      return timeAvailable ? reinterpret_cast<intptr_t>(&time) : 0;
    case audioMasterProcessEvents:
      return ReadEvents(static_cast<const VstEvents*>(ptr));
    case audioMasterGetProductString:
      if (ptr) std::strcpy(static_cast<char*>(ptr), productName.c_str());
      return productName.empty() ? 0 : 1;
    case audioMasterGetVendorVersion:
      return vendorVersion;
    case audioMasterGetCurrentProcessLevel:
      return processLevel;
    default:
      return 0;
  }
}

intptr_t TestHost::ReadEvents(const VstEvents* list) {
  if (!list || list->numEvents < 0) {
    mMalformedLists.fetch_add(1);
    return 0;
  }
  for (int32_t i = 0; i < list->numEvents; ++i) {
    const VstEvent* event = list->events[i];
    // Events before the null entry are already counted and recorded by now; the rest of the list
    // is left unread.
    if (!event) {
      mMalformedLists.fetch_add(1);
      return 0;
    }
    if (event->type == kVstMidiType) {
      const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
      const Midi read{midi->deltaFrames, uint8_t(midi->midiData[0]), uint8_t(midi->midiData[1]),
                      uint8_t(midi->midiData[2])};
      mMidiEvents.fetch_add(1);
      if (mMode == Mode::kRecording) midiOut.push_back(read);
    } else {
      mOtherEvents.fetch_add(1);
      if (mMode == Mode::kRecording) otherEventTypes.push_back(event->type);
    }
  }
  return processEventsAnswer;
}

}  // namespace zelk
