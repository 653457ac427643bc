#pragma once

#include <cstdint>

#include "plug/HeapBuffer.h"
#include "plug/HostKind.h"
#include "plug/IChannelIO.h"
#include "plug/ILock.h"
#include "plug/IMidiEvent.h"
#include "plug/IParamDef.h"
#include "plug/IPresetSlot.h"
#include "plug/IStateBlob.h"

namespace zelk::graphics {
class IGraphicsCore;
}  // namespace zelk::graphics

namespace zelk::plug {

// The host-independent core of a plug-in: parameters, preset slots, channel configurations
// and buffers, sample rate and block size, the host's identity, the attached editor and the
// instance lock. Every route by which a parameter changes ends in ParamChanged.
class IPlugBase {
public:
  IPlugBase(int nParams, const char* channelIOStr, int nPresets, const char* effectName,
            const char* productName, const char* vendorName, int vendorVersion, int uniqueID,
            int vendorID, int latency, bool doesMidi, bool providesChunks, bool isInstrument);
  virtual ~IPlugBase();
  IPlugBase(const IPlugBase&) = delete;
  IPlugBase& operator=(const IPlugBase&) = delete;

  // --- Operations the concrete plug-in and the host binding replace, in slot order.
  virtual void ResetProcessing();
  virtual void ParamChanged(int paramIndex);
  // Base: copies each input to the output of the same index, zero-fills outputs from nIn up.
  virtual void RenderBlock(double** inputs, double** outputs, int frames);
  virtual void EditorOpened() {}
  virtual void EditorClosed() {}
  virtual void ActivateChanged(bool active);
  // Base: MIDI through.
  virtual void HandleMidiEvent(const platform::IMidiEvent& event);
  virtual bool GetNoteName(int note, char* text);
  virtual bool SaveState(IStateBlob& blob);
  virtual int LoadState(const IStateBlob& blob, int pos);
  virtual void BeginHostEdit(int paramIndex) = 0;
  virtual void NotifyHostOfParam(int paramIndex, double normalized) = 0;
  virtual void EndHostEdit(int paramIndex) = 0;
  virtual int64_t HostSamplePosition() = 0;
  virtual double HostTempo() = 0;
  virtual void HostTimeSignature(int* numerator, int* denominator) = 0;
  // True when the host renders offline, faster or slower than real time, rather than live.
  virtual bool HostRendersOffline() { return false; }
  virtual HostKind IdentifyHost() { return mHostKind; }
  virtual void UpdateEditorRect() = 0;
  virtual void AdaptToHost() = 0;
  virtual void AttachEditor(graphics::IGraphicsCore* editor);
  virtual void SetBlockFrames(int frames);
  virtual void SetLatencyFrames(int frames) { mLatency = frames; }
  virtual bool SendMidiEvent(const platform::IMidiEvent& event) = 0;
  virtual bool SendMidiEvents(const platform::IMidiEvent* events, int count) = 0;
  // Just before the editor's window opens, and once it is open, outside the instance lock.
  virtual void EditorOpening() {}
  virtual void EditorWindowOpened() {}
  // The scale factor the host gives the editor (2 for 200 %), outside the instance lock.
  virtual void HostScaleChanged(double) {}

  // --- Parameters.
  int NParams() const { return mParams.Count(); }
  IParamDef* ParamAt(int index) const;
  // An edit made in the editor: set, tell the host, tell the plug-in.
  void SetParameterFromGUI(int paramIndex, double normalized);
  void NotifyAllParams();
  void SyncEditorToParams();

  // --- State, chunks and presets.
  bool SerializeParams(IStateBlob& blob);
  int UnserializeParams(const IStateBlob& blob, int pos);
  bool SerializeBank(IStateBlob& blob);
  int UnserializeBank(const IStateBlob& blob, int pos);
  // The chunk a host saves: the header, then the bank (the current program stored first) or
  // the program's state. false when the blob could not grow.
  bool SaveChunk(IStateBlob& chunk, bool isBank);
  // Loads a chunk as a host hands it back; the position after it, -1 when it was refused
  // (nothing changed), 0 when a program's state was not one this plug-in reads.
  int LoadChunk(const IStateBlob& chunk, bool isBank);
  int NPresets() const { return mPresets.Count(); }
  int CurrentPresetIndex() const { return mCurrentPreset; }
  const char* PresetName(int index) const;
  // Whether the slot holds a program; false outside the slot range.
  bool PresetInitialised(int index) const;
  bool LoadPreset(int index);
  bool LoadPresetByName(const char* name);
  void StoreCurrentPreset(const char* name);
  // One (index, value) pair of a factory preset.
  struct PresetPair {
    int paramIndex;
    double value;
  };
  void AddPresetFromPairs(const char* name, int count, const PresetPair* pairs);
  void AddDefaultPresets(const char* name, int count);
  void EnsurePreset();

  // --- Identity, host and channels.
  const char* EffectName() const { return mEffectName; }
  const char* ProductName() const { return mProductName; }
  const char* VendorName() const { return mVendorName; }
  int UniqueID() const { return mUniqueID; }
  int VersionNumber(bool decimal) const;
  bool ProvidesChunks() const { return mProvidesChunks; }
  bool IsInstrument() const { return mIsInstrument; }
  bool DoesMidi() const { return mDoesMidi; }
  void SetHost(const char* name, int version);
  int HostVersion() const { return mHostVersion; }
  bool LegalIO(int nIn, int nOut) const;
  int NInputs() const { return mInputs.Count(); }
  int NOutputs() const { return mOutputs.Count(); }
  void ConnectInputs(int start, int count, bool connected);
  void ConnectOutputs(int start, int count, bool connected);
  bool InputConnected(int index) const { return mInputs[index]->connected; }
  bool OutputConnected(int index) const { return mOutputs[index]->connected; }

  double SampleRate() const { return mSampleRate; }
  void SetSampleRate(double rate) { mSampleRate = rate; }
  int BlockFrames() const { return mBlockFrames; }
  int LatencyFrames() const { return mLatency; }
  double SamplesPerBeat() { return SamplesPerBeat(HostTempo()); }
  // At the current sample rate; 0 for a tempo of 0 (none from the host).
  double SamplesPerBeat(double tempo) const;

  graphics::IGraphicsCore* Editor() const { return mEditor; }
  platform::ILock& InstanceLock() { return mLock; }

  // Where the slice being rendered starts within the host's block, and that block's length:
  // a host block longer than the block size reaches RenderBlock in several slices.
  int SliceStart() const { return mSliceStart; }
  int HostBlockFrames() const { return mHostBlockFrames; }

protected:
  enum class HostBuffers { kFloat, kDouble };
  // Renders one host block: attaches the host's arrays (float: converting inputs into
  // scratch), renders, and in float mode converts connected outputs into the host's arrays,
  // replacing or adding.
  void ProcessBuffers(HostBuffers mode, void** inputs, void** outputs, int frames, bool accumulate);

  bool mDoesMidi;

private:
  void AttachSlice(HostBuffers mode, void** inputs, void** outputs, int start, int n);
  // Reads one value per parameter; -1 when the data ends early or a value is not a number.
  int ReadParamValues(const IStateBlob& blob, int pos, double* values) const;
  // Sets every parameter, limited to its range, without telling the plug-in.
  void LimitParamValues(const double* values);
  // Sets every parameter (limited to its range), then tells the plug-in.
  void ApplyParamValues(const double* values);
  void PointTableAtScratch(IInputChannel* channel);
  void PointTableAtScratch(IOutputChannel* channel);
  void FillSlotWithLiveValues(IPresetSlot* slot);
  IPresetSlot* NewPresetSlot(int number) const;
  int NextUserPresetNumber() const;

  HeapArray<IChannelIO*> mChannelIO;
  char mEffectName[128];
  char mProductName[128];
  char mVendorName[128];
  int mUniqueID;
  int mVendorID;
  int mVendorVersion;
  HostKind mHostKind = kHostUnknown;
  int mHostVersion = 0;
  bool mProvidesChunks;
  bool mIsInstrument;
  double mSampleRate = 44100.0;
  int mBlockFrames = 0;
  int mLatency;
  HeapArray<IParamDef*> mParams;
  graphics::IGraphicsCore* mEditor = nullptr;
  HeapArray<IPresetSlot*> mPresets;
  int mCurrentPreset = 0;
  HeapArray<double*> mInputTable;
  HeapArray<double*> mOutputTable;
  HeapArray<IInputChannel*> mInputs;
  HeapArray<IOutputChannel*> mOutputs;
  platform::ILock mLock;
  HeapArray<double> mLoadScratch;  // one value per parameter, so loads allocate nothing
  int mSliceStart = 0;
  int mHostBlockFrames = 0;
};

}  // namespace zelk::plug
