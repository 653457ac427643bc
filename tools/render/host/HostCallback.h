#pragma once

#include <cstdint>
#include <vector>

#include "plug/VstAbi.h"

namespace zelk::render {

// What the host tells a plug-in through audioMasterCallback: the host's version and name, the
// transport position of the current block, whether it renders live or offline, and a record of
// the MIDI the plug-in sends back. Every other request is answered with 0.
class HostCallback {
public:
  static constexpr intptr_t kVstVersion = 2400;
  static constexpr const char* kProductName = "zelk-render";

  HostCallback();
  HostCallback(const HostCallback&) = delete;
  HostCallback& operator=(const HostCallback&) = delete;

  // The function given to the plug-in's entry point. Calls made with an effect whose user field
  // points at a HostCallback go to that object; calls made while the entry point is still
  // running (no effect yet) go to the object that has claimed construction on this thread.
  static intptr_t VSTCALLBACK Entry(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                    void* ptr, float opt);
  // Between these two calls, callbacks without an attached effect come to this object.
  void ClaimConstruction();
  void EndConstruction();
  // Routes every later callback of effect to this object (through the host-owned user field).
  void Attach(AEffect* effect) { effect->user = this; }

  // Answers audioMasterGetCurrentProcessLevel: live (kVstProcessLevelRealtime) unless set.
  void SetProcessLevel(int32_t level) { mProcessLevel = level; }

  // Answers audioMasterGetTime from now on.
  void SetTime(const VstTimeInfo& time) { mTime = time; }
  const VstTimeInfo& Time() const { return mTime; }

  const std::vector<VstMidiEvent>& ReceivedMidi() const { return mReceivedMidi; }

  intptr_t Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

private:
  void Receive(const VstEvents* events);

  VstTimeInfo mTime{};
  int32_t mProcessLevel = kVstProcessLevelRealtime;
  std::vector<VstMidiEvent> mReceivedMidi;
};

}  // namespace zelk::render
