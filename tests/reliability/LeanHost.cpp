/*
 * Routes the plug-in's plain function callback to the active LeanHost through gActive, which the
 * constructor sets and the destructor clears. Each call is counted by opcode first and then
 * answered from the public fields, while event lists are walked and tallied. The counters are
 * atomic because calls may arrive on several threads; the public fields are not.
 */
#include "tests/reliability/LeanHost.h"

#include <cstring>

namespace {

std::atomic<LeanHost*> gActive{nullptr};

intptr_t VSTCALLBACK Answer(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  LeanHost* host = gActive.load();
  return host ? host->Answer(opcode, ptr) : 0;
}

}  // namespace

LeanHost::LeanHost() {
  time.sampleRate = 44100.0;
  time.tempo = 120.0;
  time.timeSigNumerator = 4;
  time.timeSigDenominator = 4;
  time.flags = kVstTempoValid | kVstTimeSigValid | kVstTransportPlaying;
  gActive.store(this);
}

LeanHost::~LeanHost() {
  LeanHost* self = this;
  // Clears the pointer only if it still names this host, so a host constructed later stays active.
  gActive.compare_exchange_strong(self, nullptr);
}

// The :: selects the free function; a plain Answer would name the member, which has no matching
// pointer type.
audioMasterCallback LeanHost::Callback() const { return ::Answer; }

int LeanHost::Count(int32_t opcode) const {
  // Opcodes -1 and 64 both land in bin 63, exactly as Answer counts them.
  return mCounts[opcode >= 0 && opcode < kOpcodeBins ? opcode : kOpcodeBins - 1].load();
}

intptr_t LeanHost::Answer(int32_t opcode, void* ptr) {
  mCounts[opcode >= 0 && opcode < kOpcodeBins ? opcode : kOpcodeBins - 1].fetch_add(1);
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetTime:
      return timeAvailable ? reinterpret_cast<intptr_t>(&time) : 0;
    case audioMasterProcessEvents: {
      const auto* list = static_cast<const VstEvents*>(ptr);
      if (!list || list->numEvents < 0) {
        mMalformedLists.fetch_add(1);
        return 0;
      }
      for (int32_t i = 0; i < list->numEvents; ++i) {
        const VstEvent* event = list->events[i];
        if (!event) {
          mMalformedLists.fetch_add(1);
          return 0;
        }
        if (event->type == kVstMidiType) {
          const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
          // The volatile copy keeps the read of the event's bytes from being optimised away.
          volatile char status = midi->midiData[0];
          (void)status;
          mMidiEvents.fetch_add(1);
        } else {
          mOtherEvents.fetch_add(1);
        }
      }
      return processEventsAnswer;
    }
    case audioMasterGetProductString:
      if (ptr) std::memcpy(ptr, productName, sizeof productName);
      return productName[0] ? 1 : 0;
    case audioMasterGetVendorVersion:
      return vendorVersion;
    default:
      return 0;
  }
}
