/*
 * Connects parameters, presets, state chunks and audio buffers. A load reads its value list in
 * full, limits it into the parameters, then reports each one through ParamChanged and calls
 * ResetProcessing once; preset slots keep the same list in serialised form. For audio,
 * ProcessBuffers cuts the host's block into slices, AttachSlice points the channel tables at host
 * or scratch memory, and RenderBlock works on those tables. SetBlockFrames must have set a size
 * before any audio is rendered. Locked methods call one another, which works because the instance
 * lock is re-entrant.
 */
#include "plug/IPlugBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/IGraphicsCore.h"
#include "plug/IAssert.h"

using zelk::graphics::IGraphicsCore;
using zelk::platform::ILockGuard;
using zelk::platform::IMidiEvent;

namespace zelk::plug {

namespace {

// Marks an (index, value) pair list entry that no pair has set.
constexpr double kUnsetPairValue = 9.999e-08;

// The size matches the 128-byte name members, so longer names are cut to 127 characters.
void CopyName(char* dst, const char* src) { std::snprintf(dst, 128, "%s", src ? src : ""); }

}  // namespace

IPlugBase::IPlugBase(int nParams, const char* channelIOStr, int nPresets, const char* effectName,
                     const char* productName, const char* vendorName, int vendorVersion,
                     int uniqueID, int vendorID, int latency, bool doesMidi, bool providesChunks,
                     bool isInstrument)
    : mDoesMidi(doesMidi),
      mUniqueID(uniqueID),
      mVendorID(vendorID),
      mVendorVersion(vendorVersion),
      mProvidesChunks(providesChunks),
      mIsInstrument(isInstrument),
      mLatency(latency) {
  for (int i = 0; i < nParams; ++i) mParams.Add(new IParamDef());
  mLoadScratch.Resize(nParams);
  // The parameters must exist by now, because NewPresetSlot reserves room for one double per
  // parameter.
  for (int i = 0; i < nPresets; ++i) mPresets.Add(NewPresetSlot(i));
  CopyName(mEffectName, effectName);
  CopyName(mProductName, productName);
  CopyName(mVendorName, vendorName);

  int maxIn = 0, maxOut = 0;
  // Each pass reads one "in-out" pair and moves past the next space. "1-1 2-2" yields two
  // configurations and two channels each way, since the channels are made for the widest
  // configuration. A null string yields none.
  while (channelIOStr) {
    int nIn = 0, nOut = 0;
    IASSERT(sscanf(channelIOStr, "%d-%d", &nIn, &nOut) == 2);
    maxIn = std::max(maxIn, nIn);
    maxOut = std::max(maxOut, nOut);
    mChannelIO.Add(new IChannelIO{nIn, nOut});
    channelIOStr = std::strchr(channelIOStr, ' ');
    if (channelIOStr) ++channelIOStr;
  }
  // Both tables get their final size before any channel stores the address of its entry; resizing
  // them later could leave those slot pointers dangling.
  mInputTable.Resize(maxIn);
  mOutputTable.Resize(maxOut);
  for (int i = 0; i < maxIn; ++i) {
    mInputTable[i] = nullptr;
    auto* channel = new IInputChannel();
    channel->slot = &mInputTable[i];
    mInputs.Add(channel);
  }
  for (int i = 0; i < maxOut; ++i) {
    mOutputTable[i] = nullptr;
    auto* channel = new IOutputChannel();
    channel->slot = &mOutputTable[i];
    mOutputs.Add(channel);
  }
}

IPlugBase::~IPlugBase() {
  // An attached editor belongs to this object and goes first, while the parameters still exist.
  delete mEditor;
  for (int i = 0; i < mParams.Count(); ++i) delete mParams[i];
  for (int i = 0; i < mPresets.Count(); ++i) delete mPresets[i];
  for (int i = 0; i < mInputs.Count(); ++i) delete mInputs[i];
  for (int i = 0; i < mOutputs.Count(); ++i) delete mOutputs[i];
  for (int i = 0; i < mChannelIO.Count(); ++i) delete mChannelIO[i];
}

// During a load this runs with the lock already held by UnserializeParams or UnserializeBank, so
// it is taken a second time on the same thread.
void IPlugBase::ResetProcessing() { ILockGuard guard(mLock); }

void IPlugBase::ParamChanged(int) { ILockGuard guard(mLock); }

void IPlugBase::ActivateChanged(bool) { ILockGuard guard(mLock); }

void IPlugBase::RenderBlock(double** inputs, double** outputs, int frames) {
  const int nIn = NInputs(), nOut = NOutputs();
  for (int i = 0; i < nIn && i < nOut; ++i) {
    // memmove rather than memcpy, because in double mode these can be the host's own arrays and an
    // input may overlap its output.
    std::memmove(outputs[i], inputs[i], sizeof(double) * static_cast<std::size_t>(frames));
  }
  for (int i = nIn; i < nOut; ++i) {
    std::fill(outputs[i], outputs[i] + frames, 0.0);
  }
}

void IPlugBase::HandleMidiEvent(const IMidiEvent& event) { SendMidiEvent(event); }

bool IPlugBase::GetNoteName(int, char* text) {
  if (text) text[0] = 0;
  return false;
}

// SaveState and LoadState have to agree on one layout. They serve program chunks; the slots of a
// bank are written by SerializeBank, from parameter values alone.
bool IPlugBase::SaveState(IStateBlob& blob) { return SerializeParams(blob); }

int IPlugBase::LoadState(const IStateBlob& blob, int pos) { return UnserializeParams(blob, pos); }

IParamDef* IPlugBase::ParamAt(int index) const {
  return index >= 0 && index < mParams.Count() ? mParams[index] : nullptr;
}

void IPlugBase::SetParameterFromGUI(int paramIndex, double normalized) {
  ILockGuard guard(mLock);
  IParamDef* param = ParamAt(paramIndex);
  if (!param) return;
  // Stored before anyone is told, so code that runs in the two calls below reads the new value.
  param->SetFromNormalized(normalized);
  NotifyHostOfParam(paramIndex, normalized);
  ParamChanged(paramIndex);
}

void IPlugBase::NotifyAllParams() {
  // The reset comes last, so it sees a plug-in that has heard about every parameter.
  for (int i = 0; i < NParams(); ++i) ParamChanged(i);
  ResetProcessing();
}

void IPlugBase::SyncEditorToParams() {
  if (!mEditor) return;
  // Plain values go with false here, whereas AttachEditor sends normalised ones with true.
  for (int i = 0; i < NParams(); ++i) mEditor->ParamChangedFromPlug(i, mParams[i]->Value(), false);
}

void IPlugBase::AttachEditor(IGraphicsCore* editor) {
  if (!editor) return;
  ILockGuard guard(mLock);
  for (int i = 0; i < NParams(); ++i) {
    editor->ParamChangedFromPlug(i, mParams[i]->Normalized(), true);
  }
  editor->PrepareSurface();
  // Set last, so SyncEditorToParams cannot reach the editor before it has its values and its
  // surface.
  mEditor = editor;
}

// --- State -----------------------------------------------------------------------------------

bool IPlugBase::SerializeParams(IStateBlob& blob) {
  ILockGuard guard(mLock);
  // Values are added behind what the blob already holds, such as a chunk header, so a caller
  // wanting a bare list clears it first.
  for (int i = 0; i < NParams(); ++i) {
    if (!blob.PutDouble(mParams[i]->Value())) return false;
  }
  return blob.Size() > 0;
}

int IPlugBase::ReadParamValues(const IStateBlob& blob, int pos, double* values) const {
  // A negative position ends the loop and is passed back as the failure. The values array needs
  // room for NParams() entries.
  for (int i = 0; i < NParams() && pos >= 0; ++i) {
    pos = blob.GetDouble(&values[i], pos);
    if (pos >= 0 && std::isnan(values[i])) pos = -1;
  }
  return pos;
}

void IPlugBase::LimitParamValues(const double* values) {
  for (int i = 0; i < NParams(); ++i) mParams[i]->SetValueLimited(values[i]);
}

void IPlugBase::ApplyParamValues(const double* values) {
  LimitParamValues(values);
  NotifyAllParams();
}

// The whole value list is read before anything is applied, so a list that ends early or
// holds a value that is not a number changes nothing.
int IPlugBase::UnserializeParams(const IStateBlob& blob, int pos) {
  ILockGuard guard(mLock);
  // The scratch list is shared by all loads, so it is filled only once the lock is held.
  double* values = mLoadScratch.Data();
  pos = ReadParamValues(blob, pos, values);
  if (pos >= 0) ApplyParamValues(values);
  return pos;
}

// Each slot is written as its name, a flag byte and, if the flag is set, its raw value list. No
// slot count or list length is stored: UnserializeBank takes both from this instance, so changing
// the number of presets or parameters changes the layout.
bool IPlugBase::SerializeBank(IStateBlob& blob) {
  for (int i = 0; i < mPresets.Count(); ++i) {
    const IPresetSlot* slot = mPresets[i];
    bool ok = blob.PutStr(slot->name) && blob.PutByte(slot->initialised ? 1 : 0);
    if (ok && slot->initialised) ok = blob.PutBytes(slot->state.Data(), slot->state.Size());
    if (!ok || blob.Size() == 0) return false;
  }
  return true;
}

// Parsed in full before anything is applied: a bank that ends early, or whose name lengths
// or values are malformed, leaves every slot and parameter as it was.
int IPlugBase::UnserializeBank(const IStateBlob& blob, int pos) {
  struct Entry {
    std::string name;
    bool initialised = false;
    std::vector<double> values;
  };
  std::vector<Entry> entries(static_cast<std::size_t>(mPresets.Count()));
  for (Entry& entry : entries) {
    if (pos < 0) break;
    pos = blob.GetStr(&entry.name, pos);
    uint8_t flag = 0;
    pos = blob.GetByte(&flag, pos);
    if (pos < 0) break;
    entry.initialised = flag != 0;
    if (entry.initialised) {
      entry.values.resize(static_cast<std::size_t>(NParams()));
      pos = ReadParamValues(blob, pos, entry.values.data());
    }
  }
  if (pos < 0) return -1;

  // Each slot keeps its values as the parameters limit them; the plug-in hears the values once,
  // when the current program loads, or, where its slot is empty, those of the last program
  // before that load fills the slot with them.
  ILockGuard guard(mLock);
  bool limited = false;
  for (int i = 0; i < mPresets.Count(); ++i) {
    IPresetSlot* slot = mPresets[i];
    const Entry& entry = entries[static_cast<std::size_t>(i)];
    slot->SetName(entry.name.c_str());
    slot->initialised = entry.initialised;
    if (entry.initialised) {
      // The live parameters serve as the limiter: a stored 1.5 for a range of 0 to 1 goes in,
      // becomes 1 and is serialised back into the slot as 1. After the loop they hold the values
      // of the last filled slot.
      LimitParamValues(entry.values.data());
      FillSlotWithLiveValues(slot);
      limited = true;
    }
  }
  // LoadPreset reports parameters only for a filled slot. If program 0 is current and empty while
  // slot 2 was filled last, slot 2's values are live and have to be reported here.
  if (limited && !PresetInitialised(mCurrentPreset)) NotifyAllParams();
  LoadPreset(mCurrentPreset);
  return pos;
}

bool IPlugBase::SaveChunk(IStateBlob& chunk, bool isBank) {
  chunk.Clear();
  if (!chunk.WriteChunkHeader()) return false;
  if (!isBank) return SaveState(chunk);
  // Puts edits made since the last store into the current slot, as the bank is written from the
  // slots. The null name keeps the slot's own.
  StoreCurrentPreset(nullptr);
  return SerializeBank(chunk);
}

int IPlugBase::LoadChunk(const IStateBlob& chunk, bool isBank) {
  int pos = 0;
  const int32_t version = chunk.ReadChunkHeader(&pos);
  if (pos < 0) return -1;
  // A bank loads its current program at the end, which brings the editor to the values.
  if (isBank && version >= IStateBlob::kChunkVersion) return UnserializeBank(chunk, pos);
  // Program chunks come here, and so do bank chunks whose header has a version below
  // kChunkVersion; those are read as a single program.
  pos = LoadState(chunk, pos);
  if (pos >= 0) {
    // Brings the current slot in line with the values just loaded, so selecting that program again
    // does not bring back the earlier ones.
    StoreCurrentPreset(nullptr);
    SyncEditorToParams();
  }
  return pos;
}

// --- Presets ---------------------------------------------------------------------------------

const char* IPlugBase::PresetName(int index) const {
  return index >= 0 && index < mPresets.Count() ? mPresets[index]->name : "";
}

bool IPlugBase::PresetInitialised(int index) const {
  return index >= 0 && index < mPresets.Count() && mPresets[index]->initialised;
}

void IPlugBase::FillSlotWithLiveValues(IPresetSlot* slot) {
  // Cleared because SerializeParams appends; otherwise the old list would stay in front and be the
  // one read back.
  slot->state.Clear();
  SerializeParams(slot->state);
}

// Counts the slots whose name contains the phrase and adds one, so two such names give 3.
int IPlugBase::NextUserPresetNumber() const {
  int n = 1;
  for (int i = 0; i < mPresets.Count(); ++i) {
    if (std::strstr(mPresets[i]->name, "user preset")) ++n;
  }
  return n;
}

// A filled slot is loaded into the parameters; an empty one takes over the live values, so
// switching to it leaves the sound as it is. The current index moves only on success. The slot
// being left is not updated here; that is the job of StoreCurrentPreset.
bool IPlugBase::LoadPreset(int index) {
  if (index < 0 || index >= mPresets.Count()) return false;
  IPresetSlot* slot = mPresets[index];
  bool ok;
  if (slot->initialised) {
    ok = UnserializeParams(slot->state, 0) > 0;
  } else {
    slot->initialised = true;
    // The number is worked out before snprintf writes, so this slot still has its old name when
    // the names are counted.
    std::snprintf(slot->name, sizeof slot->name, "%s %d", "user preset", NextUserPresetNumber());
    slot->state.Clear();
    ok = SerializeParams(slot->state);
  }
  if (ok) {
    mCurrentPreset = index;
    SyncEditorToParams();
  }
  return ok;
}

bool IPlugBase::LoadPresetByName(const char* name) {
  if (!name || !*name || mPresets.Count() == 0) return false;
  for (int i = 0; i < mPresets.Count(); ++i) {
    // The match is exact, and of several slots with the same name the lowest index is loaded.
    if (std::strcmp(mPresets[i]->name, name) == 0) return LoadPreset(i);
  }
  return false;
}

void IPlugBase::StoreCurrentPreset(const char* name) {
  if (mCurrentPreset < 0 || mCurrentPreset >= mPresets.Count()) return;
  IPresetSlot* slot = mPresets[mCurrentPreset];
  FillSlotWithLiveValues(slot);
  if (name && *name) slot->SetName(name);
}

// Fills the first empty slot and does nothing when there is none. Parameters without a pair take
// their live value, and if an index occurs twice the later pair wins. Values are not limited here;
// that happens when the preset is loaded.
void IPlugBase::AddPresetFromPairs(const char* name, int count, const PresetPair* pairs) {
  IPresetSlot* slot = nullptr;
  for (int i = 0; i < mPresets.Count() && !slot; ++i) {
    if (!mPresets[i]->initialised) slot = mPresets[i];
  }
  if (!slot) return;
  slot->initialised = true;
  slot->SetName(name);
  const int n = NParams();
  double* values = mLoadScratch.Data();
  std::fill(values, values + n, kUnsetPairValue);
  for (int i = 0; i < count; ++i) {
    const int paramIdx = pairs[i].paramIndex;
    IASSERT(paramIdx >= 0 && paramIdx < n);
    values[paramIdx] = pairs[i].value;
  }
  for (int i = 0; i < n; ++i) {
    // The exact comparison works because the marker was copied in unchanged.
    if (values[i] == kUnsetPairValue) values[i] = mParams[i]->Value();
  }
  slot->state.Clear();
  // Must stay in the order SerializeParams uses, one double per parameter, because
  // UnserializeParams reads this list back.
  slot->state.PutDoubles(values, n);
}

void IPlugBase::AddDefaultPresets(const char* name, int count) {
  for (int k = 0; k < count; ++k) {
    IPresetSlot* slot = nullptr;
    // The search starts over for each preset; the slot filled in the previous pass is now marked
    // initialised and is skipped.
    for (int i = 0; i < mPresets.Count() && !slot; ++i) {
      if (!mPresets[i]->initialised) slot = mPresets[i];
    }
    if (!slot) return;
    slot->initialised = true;
    slot->SetName(name && *name ? name : "Default");
    FillSlotWithLiveValues(slot);
  }
}

void IPlugBase::EnsurePreset() {
  // Gives a plug-in built without presets one filled slot, so that the initial current index of 0
  // refers to something.
  if (mPresets.Count() > 0) return;
  mPresets.Add(NewPresetSlot(0));
  AddDefaultPresets(nullptr, 1);
}

// An empty slot already holds room for a full value list: a program change that stores the
// live values in it, which may come as MIDI on the audio thread, then allocates nothing.
IPresetSlot* IPlugBase::NewPresetSlot(int number) const {
  auto* slot = new IPresetSlot();
  std::snprintf(slot->name, sizeof slot->name, "- %d -", number);
  slot->state.Reserve(NParams() * static_cast<int>(sizeof(double)));
  return slot;
}

// --- Identity, host and channels ------------------------------------------------------------

int IPlugBase::VersionNumber(bool decimal) const {
  if (!decimal) return mVendorVersion;
  // Turns the packed form into decimal digits: 0x00010203 gives 1 * 10000 + 2 * 100 + 3 = 10203.
  return ((mVendorVersion >> 16) & 0xFFFF) * 10000 + ((mVendorVersion >> 8) & 0xFF) * 100 +
         (mVendorVersion & 0xFF);
}

void IPlugBase::SetHost(const char* name, int version) {
  mHostKind = LookUpHost(name);
  mHostVersion = version;
}

bool IPlugBase::LegalIO(int nIn, int nOut) const {
  for (int i = 0; i < mChannelIO.Count(); ++i) {
    const IChannelIO* io = mChannelIO[i];
    // A negative count matches anything, so LegalIO(-1, 2) asks whether some configuration has two
    // outputs.
    if ((nIn < 0 || nIn == io->nIn) && (nOut < 0 || nOut == io->nOut)) return true;
  }
  return false;
}

void IPlugBase::PointTableAtScratch(IInputChannel* channel) {
  *channel->slot = channel->scratch.Data();
}

void IPlugBase::PointTableAtScratch(IOutputChannel* channel) {
  *channel->slot = channel->scratch.Data();
}

void IPlugBase::ConnectInputs(int start, int count, bool connected) {
  // The range is clipped to the existing channels: start 1 and count 4 with two inputs touch only
  // channel 1.
  const int end = std::min(start + count, NInputs());
  for (int i = std::max(start, 0); i < end; ++i) {
    mInputs[i]->connected = connected;
    // A channel being connected keeps its table entry for now; AttachSlice sets it at the next
    // slice.
    if (!connected) PointTableAtScratch(mInputs[i]);
  }
}

void IPlugBase::ConnectOutputs(int start, int count, bool connected) {
  const int end = std::min(start + count, NOutputs());
  for (int i = std::max(start, 0); i < end; ++i) {
    mOutputs[i]->connected = connected;
    if (!connected) PointTableAtScratch(mOutputs[i]);
  }
}

// Scratch buffers are sized here only, never while processing. A size the buffers cannot take
// (not positive, or more than memory allows) leaves the block size as it was.
void IPlugBase::SetBlockFrames(int frames) {
  if (frames == mBlockFrames || frames < 1) return;
  bool ok = true;
  for (int i = 0; i < NInputs() && ok; ++i) ok = mInputs[i]->scratch.Resize(frames);
  for (int i = 0; i < NOutputs() && ok; ++i) ok = mOutputs[i]->scratch.Resize(frames);
  // If any buffer failed to grow, the loops below return those that did to the old size, so all
  // buffers match mBlockFrames.
  const int size = ok ? frames : mBlockFrames;
  for (int i = 0; i < NInputs(); ++i) {
    mInputs[i]->scratch.Resize(size, false);
    std::fill(mInputs[i]->scratch.Data(), mInputs[i]->scratch.Data() + size, 0.0);
    // Resizing may have moved the buffer, so the table entry is renewed. Connected channels get
    // theirs from AttachSlice.
    if (!mInputs[i]->connected) PointTableAtScratch(mInputs[i]);
  }
  for (int i = 0; i < NOutputs(); ++i) {
    mOutputs[i]->scratch.Resize(size, false);
    std::fill(mOutputs[i]->scratch.Data(), mOutputs[i]->scratch.Data() + size, 0.0);
    if (!mOutputs[i]->connected) PointTableAtScratch(mOutputs[i]);
  }
  mBlockFrames = size;
}

double IPlugBase::SamplesPerBeat(double tempo) const {
  // At 48000 Hz and 120 beats per minute this is 48000 / 120 * 60 = 24000 samples.
  return tempo > 0.0 ? mSampleRate / tempo * 60.0 : 0.0;
}

// --- Block processing ------------------------------------------------------------------------

// Blocks longer than the block size are rendered in slices of at most the block size, so the
// scratch buffers are never overrun and nothing is allocated while processing.
void IPlugBase::ProcessBuffers(HostBuffers mode, void** inputs, void** outputs, int frames,
                               bool accumulate) {
  // With a block size of 0 the loop below would never advance.
  if (frames <= 0 || mBlockFrames <= 0) return;
  mHostBlockFrames = frames;
  // With a block size of 512, a host block of 1200 frames gives slices at 0, 512 and 1024, the
  // last one 176 frames long.
  for (int start = 0; start < frames; start += mBlockFrames) {
    const int n = std::min(mBlockFrames, frames - start);
    mSliceStart = start;
    AttachSlice(mode, inputs, outputs, start, n);
    RenderBlock(mInputTable.Data(), mOutputTable.Data(), n);
    // In double mode RenderBlock has already written into the host's arrays, so there is nothing
    // to copy and accumulate has no effect.
    if (mode == HostBuffers::kFloat) {
      for (int i = 0; i < NOutputs(); ++i) {
        const IOutputChannel* channel = mOutputs[i];
        if (!channel->connected || !channel->hostDestination) continue;
        const double* rendered = channel->scratch.Data();
        float* dst = channel->hostDestination;
        if (accumulate) {
          for (int s = 0; s < n; ++s) dst[s] += static_cast<float>(rendered[s]);
        } else {
          for (int s = 0; s < n; ++s) dst[s] = static_cast<float>(rendered[s]);
        }
      }
    }
  }
  mSliceStart = 0;
}

// Host arrays are consumed one per connected channel, in index order. A missing host array
// leaves the channel on its own scratch buffer.
void IPlugBase::AttachSlice(HostBuffers mode, void** inputs, void** outputs, int start, int n) {
  int k = 0;
  for (int i = 0; i < NInputs(); ++i) {
    IInputChannel* channel = mInputs[i];
    if (!channel->connected) continue;
    // The index counts connected channels only: with channels 0 and 2 connected, inputs[1] feeds
    // channel 2. A null entry still uses up its place.
    void* host = inputs ? inputs[k++] : nullptr;
    if (!host) {
      PointTableAtScratch(channel);
    } else if (mode == HostBuffers::kFloat) {
      const float* src = static_cast<const float*>(host) + start;
      double* dst = channel->scratch.Data();
      for (int s = 0; s < n; ++s) dst[s] = src[s];
      PointTableAtScratch(channel);
    } else {
      *channel->slot = static_cast<double*>(host) + start;
    }
  }
  k = 0;
  for (int i = 0; i < NOutputs(); ++i) {
    IOutputChannel* channel = mOutputs[i];
    if (!channel->connected) continue;
    void* host = outputs ? outputs[k++] : nullptr;
    if (mode == HostBuffers::kFloat || !host) {
      // Already moved on by the slice start, so the copy in ProcessBuffers counts from 0.
      channel->hostDestination = host ? static_cast<float*>(host) + start : nullptr;
      PointTableAtScratch(channel);
    } else {
      // Cleared so that no pointer from an earlier float block stays behind.
      channel->hostDestination = nullptr;
      *channel->slot = static_cast<double*>(host) + start;
    }
  }
}

}  // namespace zelk::plug
