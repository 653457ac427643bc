/*
 * Stands in for a host: Record logs each call from the plug-in, then answers the opcodes it knows
 * from the fields of the active RecordingHost. Tests change those fields to steer the answers and
 * read the logs afterwards.
 */
#include "tests/plug/RecordingHost.h"

#include <cstring>

// Set by the constructor, so the host created last receives the calls.
static RecordingHost* gActive = nullptr;

static intptr_t VSTCALLBACK Record(AEffect*, int32_t opcode, int32_t index, intptr_t value,
                                   void* ptr, float opt) {
  RecordingHost* host = gActive;
  if (!host) return 0;
  // Logged before the switch, so opcodes that are merely answered with 0 are counted too.
  host->calls.push_back({opcode, index, value, opt});
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetTime:
      // Hands out the host's own struct, so a test's change to time shows at the next query.
      return host->timeAvailable ? reinterpret_cast<intptr_t>(&host->time) : 0;
    case audioMasterProcessEvents: {
      const auto* list = static_cast<const VstEvents*>(ptr);
      for (int i = 0; i < list->numEvents; ++i) {
        const VstEvent* event = list->events[i];
        if (event->type == kVstMidiType) {
          const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
          host->midiOut.push_back({midi->deltaFrames, uint8_t(midi->midiData[0]),
                                   uint8_t(midi->midiData[1]), uint8_t(midi->midiData[2])});
        } else {
          host->otherEventTypes.push_back(event->type);
        }
      }
      return 1;
    }
    case audioMasterGetProductString:
      std::strcpy(static_cast<char*>(ptr), host->productName.c_str());
      return host->productName.empty() ? 0 : 1;
    case audioMasterGetVendorVersion:
      return host->vendorVersion;
    default:
      return 0;
  }
}

RecordingHost::RecordingHost() {
  time.sampleRate = 44100.0;
  time.tempo = 120.0;
  time.timeSigNumerator = 4;
  time.timeSigDenominator = 4;
  time.flags = kVstTempoValid | kVstTimeSigValid | kVstTransportPlaying;
  gActive = this;
}

RecordingHost::~RecordingHost() {
  // A newer host may have taken over; destroying the older one must not disconnect it.
  if (gActive == this) gActive = nullptr;
}

audioMasterCallback RecordingHost::Callback() const { return Record; }

int RecordingHost::Count(int32_t opcode) const {
  int n = 0;
  for (const Call& call : calls) n += call.opcode == opcode;
  return n;
}
