/*
 * Declares the VST 2.4 side of a plug-in: an IPlugBase whose host operations go out through one
 * callback and whose static callbacks bring the host's calls in. The host works with the embedded
 * AEffect, whose object field leads back to the instance. The private methods differ in their
 * locking: those reached through Dispatch expect the instance lock to be held, while the editor
 * methods and Process take it themselves.
 */
#pragma once

#include "plug/IPlugBase.h"
#include "plug/VstAbi.h"

namespace zelk::plug {

// Binds one plug-in instance to the VST 2.4 interface: owns the AEffect the host holds,
// answers the dispatcher, parameter and process callbacks, and talks back through the host
// callback.
class IPlugVST : public IPlugBase {
public:
  // host may be null; requests to the host then get 0 as their answer.
  IPlugVST(audioMasterCallback host, int nParams, const char* channelIOStr, int nPresets,
           const char* effectName, const char* productName, const char* vendorName,
           int vendorVersion, int uniqueID, int vendorID, int latency, bool doesMidi,
           bool providesChunks, bool isInstrument);
  ~IPlugVST() override;

  // Points into this object, so it is valid only as long as the instance is, and the instance must
  // not be moved or copied while a host uses it.
  AEffect* Effect() { return &mAEffect; }

  void BeginHostEdit(int paramIndex) override;
  void NotifyHostOfParam(int paramIndex, double normalized) override;
  void EndHostEdit(int paramIndex) override;
  int64_t HostSamplePosition() override;
  double HostTempo() override;
  void HostTimeSignature(int* numerator, int* denominator) override;
  bool HostRendersOffline() override;
  HostKind IdentifyHost() override;
  void UpdateEditorRect() override;
  void AdaptToHost() override;
  void AttachEditor(graphics::IGraphicsCore* editor) override;
  void SetLatencyFrames(int frames) override;
  bool SendMidiEvent(const platform::IMidiEvent& event) override;
  bool SendMidiEvents(const platform::IMidiEvent* events, int count) override;

  // The callbacks stored in the AEffect.
  static intptr_t VSTCALLBACK VSTDispatcher(AEffect* effect, int32_t opcode, int32_t index,
                                            intptr_t value, void* ptr, float opt);
  static void VSTCALLBACK VSTProcess(AEffect* effect, float** inputs, float** outputs,
                                     int32_t frames);
  static void VSTCALLBACK VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs,
                                              int32_t frames);
  static void VSTCALLBACK VSTProcessDoubleReplacing(AEffect* effect, double** inputs,
                                                    double** outputs, int32_t frames);
  static float VSTCALLBACK VSTGetParameter(AEffect* effect, int32_t index);
  static void VSTCALLBACK VSTSetParameter(AEffect* effect, int32_t index, float value);

private:
  // Call with the instance lock held.
  intptr_t Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
  // Call this and the next two without the instance lock; where they need it, they take it for a
  // few lines only.
  intptr_t OpenOrCloseEditor(int32_t opcode, void* ptr);
  intptr_t TakeHostScale(float scale);
  void TellHostTheEditorSize();
  // The pointer stored in *data belongs to the instance; the host must not free it.
  intptr_t GetChunk(void** data, bool isBank);
  intptr_t SetChunk(const void* data, intptr_t size, bool isBank);
  void ProcessEvents(const VstEvents* events);
  void SetSpeakerArrangement(const VstSpeakerArrangement* in, const VstSpeakerArrangement* out);
  intptr_t CanDo(const char* text) const;
  void Process(HostBuffers mode, void** inputs, void** outputs, int32_t frames, bool accumulate);
  intptr_t CallHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f);
  const VstTimeInfo* HostTime(int32_t mask);

  audioMasterCallback mHost;
  AEffect mAEffect;
  // The host is given this member's address, as with the two arrangements below.
  ERect mEditorRect;
  // The editor size the host last saw (at opening, or told at an idle call); width -1 while
  // the editor is closed.
  int mHostEditorWidth = -1;
  // Has a meaning only while the width is not -1.
  int mHostEditorHeight = -1;
  VstSpeakerArrangement mInputArrangement;
  VstSpeakerArrangement mOutputArrangement;
  // Each blob keeps the last chunk saved or received of its kind, so that the bytes outlast the
  // dispatcher call.
  IStateBlob mProgramChunk;
  IStateBlob mBankChunk;
  // Set at the first AdaptToHost and never cleared.
  bool mHostSpecificInitDone = false;
};

}  // namespace zelk::plug
