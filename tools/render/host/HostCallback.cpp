/*
 * Answers the questions a plug-in asks its host through the VST 2 callback. Entry finds the object
 * to ask, from the effect's user field or, while that is not yet set, from the claim made on this
 * thread, and Dispatch gives the answer. ClaimConstruction therefore has to come before the
 * plug-in is created, on the same thread.
 */
#include "tools/render/host/HostCallback.h"

#include <cstring>
#include <new>

#ifndef ZELK_VENDOR_VERSION
#error "ZELK_VENDOR_VERSION must be defined by the build"
#endif

namespace zelk::render {

namespace {
// Per thread, so plug-ins created on two threads at once do not answer to each other's host.
thread_local HostCallback* constructing = nullptr;
}

HostCallback::HostCallback() {
  mTime.sampleRate = 48000;
  mTime.tempo = 120;
  mTime.timeSigNumerator = 4;
  mTime.timeSigDenominator = 4;
  mTime.flags = kVstTempoValid | kVstTimeSigValid;
}

void HostCallback::ClaimConstruction() { constructing = this; }

// Clears only its own claim; one that another object has made since stays.
void HostCallback::EndConstruction() {
  if (constructing == this) constructing = nullptr;
}

// A user field that is not null must point to a HostCallback, as the cast cannot check it.
intptr_t VSTCALLBACK HostCallback::Entry(AEffect* effect, int32_t opcode, int32_t index,
                                         intptr_t value, void* ptr, float opt) {
  HostCallback* self = effect != nullptr && effect->user != nullptr
                           ? static_cast<HostCallback*>(effect->user)
                           : constructing;
  // audioMasterVersion may come before any effect exists, even from a plug-in loaded elsewhere.
  if (self == nullptr) return opcode == audioMasterVersion ? kVstVersion : 0;
  return self->Dispatch(opcode, index, value, ptr, opt);
}

intptr_t HostCallback::Dispatch(int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  switch (opcode) {
    case audioMasterVersion:
      return kVstVersion;
    case audioMasterGetTime:
      // Points at the member itself, so it stays valid as long as this object does.
      return reinterpret_cast<intptr_t>(&mTime);
    case audioMasterGetProductString:
      if (ptr == nullptr) return 0;
      // Product strings are 64 bytes in the interface; ours is far shorter.
      std::strcpy(static_cast<char*>(ptr), kProductName);
      return 1;
    case audioMasterGetVendorVersion:
      return ZELK_VENDOR_VERSION;
    case audioMasterGetCurrentProcessLevel:
      return mProcessLevel;
    case audioMasterProcessEvents:
      if (ptr == nullptr) return 0;
      Receive(static_cast<const VstEvents*>(ptr));
      return 1;
    default:
      return 0;
  }
}

void HostCallback::Receive(const VstEvents* events) {
  for (int32_t i = 0; i < events->numEvents; ++i) {
    const VstEvent* event = events->events[i];
    // Other event types have a different layout, so the cast below holds only for MIDI events.
    if (event == nullptr || event->type != kVstMidiType) continue;
    try {
      mReceivedMidi.push_back(*reinterpret_cast<const VstMidiEvent*>(event));
    } catch (const std::bad_alloc&) {
      // The record is informational; a full memory must not unwind through the plug-in.
      return;
    }
  }
}

}  // namespace zelk::render
