/*
 * Translates the VST 2.4 C interface into calls on IPlugBase, and the plug-in's requests into host
 * callback calls. The constructor puts the static callbacks and the instance pointer into the
 * AEffect; a callback gets the instance back through the object field. Most dispatcher opcodes
 * reach Dispatch under the instance lock, while editor opening and closing, the scale message and
 * the idle call run outside it and lock only for short state changes. Audio passes through the
 * three process callbacks into Process, which holds the same lock for the whole block. The editor
 * rectangle, speaker arrangements and chunks are members because the host is given pointers to
 * them, not copies.
 */
#include "plug/IPlugVST.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "graphics/IGraphicsCore.h"

using zelk::graphics::IGraphicsCore;
using zelk::platform::ILockGuard;
using zelk::platform::IMidiEvent;

namespace zelk::plug {

namespace {

constexpr intptr_t kIdentifyMagic = 0x4E764566;  // 'NvEf'
constexpr intptr_t kVendorSpecificHandled = 0xBEEF;
// Built from an unsigned literal, so the result is positive where intptr_t has 64 bits and
// negative where it has 32.
constexpr intptr_t kCanDoExtension = static_cast<intptr_t>(0xBEEF0000u);
constexpr int kVstVersion = 2400;
// Program names reach host buffers whose size the interface leaves unstated; hosts provide
// at least 256 bytes, so longer slot names are cut there.
constexpr std::size_t kHostNameBuffer = 256;
constexpr int kHostProductBuffer = 256;
// Both limits are themselves accepted by effSetSampleRate.
constexpr float kMinSampleRate = 1000.0f;
constexpr float kMaxSampleRate = 1000000.0f;

// At most bufferSize - 1 characters are copied and a zero byte always follows. The "%s" keeps a
// percent sign in a name from being read as a format. The caller vouches that ptr has room for
// bufferSize bytes.
void CopyOut(void* ptr, const char* text, std::size_t bufferSize) {
  std::snprintf(static_cast<char*>(ptr), bufferSize, "%s", text);
}

// Gives null both for a null effect and for one whose object field is null, so callers need a
// single check.
IPlugVST* FromEffect(AEffect* effect) {
  return effect ? static_cast<IPlugVST*>(effect->object) : nullptr;
}

}  // namespace

IPlugVST::IPlugVST(audioMasterCallback host, int nParams, const char* channelIOStr, int nPresets,
                   const char* effectName, const char* productName, const char* vendorName,
                   int vendorVersion, int uniqueID, int vendorID, int latency, bool doesMidi,
                   bool providesChunks, bool isInstrument)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, vendorName, vendorVersion,
                uniqueID, vendorID, latency, doesMidi, providesChunks, isInstrument),
      mHost(host) {
  // Cleared first, so the fields not assigned below hold zero when the host reads them.
  std::memset(&mAEffect, 0, sizeof mAEffect);
  mAEffect.magic = kEffectMagic;
  mAEffect.dispatcher = VSTDispatcher;
  mAEffect.process = VSTProcess;
  mAEffect.setParameter = VSTSetParameter;
  mAEffect.getParameter = VSTGetParameter;
  mAEffect.numPrograms = nPresets;
  mAEffect.numParams = nParams;
  mAEffect.numInputs = NInputs();
  mAEffect.numOutputs = NOutputs();
  // These two flags promise the host that processReplacing and processDoubleReplacing can be
  // called; both pointers are set below.
  mAEffect.flags = effFlagsCanReplacing | effFlagsCanDoubleReplacing;
  if (providesChunks) mAEffect.flags |= effFlagsProgramChunks;
  if (LegalIO(1, -1)) mAEffect.flags |= effFlagsCanMono;
  if (isInstrument) mAEffect.flags |= effFlagsIsSynth;
  mAEffect.initialDelay = latency;
  mAEffect.ioRatio = 1.0f;
  mAEffect.object = this;
  mAEffect.uniqueID = uniqueID;
  mAEffect.version = VersionNumber(true);
  mAEffect.processReplacing = VSTProcessReplacing;
  mAEffect.processDoubleReplacing = VSTProcessDoubleReplacing;

  std::memset(&mEditorRect, 0, sizeof mEditorRect);
  std::memset(&mInputArrangement, 0, sizeof mInputArrangement);
  std::memset(&mOutputArrangement, 0, sizeof mOutputArrangement);
  mInputArrangement.numChannels = NInputs();
  mOutputArrangement.numChannels = NOutputs();
  // All channels start as connected; a later speaker arrangement or AdaptToHost may change that.
  ConnectInputs(0, NInputs(), true);
  ConnectOutputs(0, NOutputs(), true);
  // A starting block size, in force until the host sends a valid effSetBlockSize.
  SetBlockFrames(1024);
}

IPlugVST::~IPlugVST() = default;

// Without a host callback the result is 0, which callers read as no answer: HostTime then yields
// null and SendMidiEvent false.
intptr_t IPlugVST::CallHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return mHost ? mHost(&mAEffect, opcode, index, value, ptr, opt) : 0;
}

// --- Host-facing operations ------------------------------------------------------------------

void IPlugVST::BeginHostEdit(int paramIndex) { CallHost(audioMasterBeginEdit, paramIndex); }

// The interface carries the value in its float argument, so the double is narrowed here.
void IPlugVST::NotifyHostOfParam(int paramIndex, double normalized) {
  CallHost(audioMasterAutomate, paramIndex, 0, nullptr, static_cast<float>(normalized));
}

void IPlugVST::EndHostEdit(int paramIndex) { CallHost(audioMasterEndEdit, paramIndex); }

// The host answers with a pointer packed into the integer result, null if it has none. The mask
// only asks for fields; callers must still test the flags to learn which ones were filled in.
const VstTimeInfo* IPlugVST::HostTime(int32_t mask) {
  return reinterpret_cast<const VstTimeInfo*>(CallHost(audioMasterGetTime, 0, mask));
}

int64_t IPlugVST::HostSamplePosition() {
  const VstTimeInfo* time = HostTime(0);
  // Written as a negated comparison so that a NaN position gives 0 too, as a negative one does.
  if (!time || !(time->samplePos >= 0.0)) return 0;
  // The int64_t range ends near 9.223e18, and converting a larger double is undefined. The limit
  // lies a little below that, so 9.21e18 already gives the maximum.
  if (time->samplePos >= 9.2e18) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(time->samplePos);
}

double IPlugVST::HostTempo() {
  if (!mHost) return 0.0;
  const VstTimeInfo* time = HostTime(kVstTempoValid);
  // Tempo counts only when the host set the valid bit; otherwise 0.0 stands for unknown. The
  // comparison also turns away NaN and negative values.
  if (time && (time->flags & kVstTempoValid) && time->tempo >= 0.0) return time->tempo;
  return 0.0;
}

bool IPlugVST::HostRendersOffline() {
  return mHost && CallHost(audioMasterGetCurrentProcessLevel, 0, 0) == kVstProcessLevelOffline;
}

void IPlugVST::HostTimeSignature(int* numerator, int* denominator) {
  *numerator = 0;
  *denominator = 0;
  const VstTimeInfo* time = HostTime(kVstTimeSigValid);
  if (time && (time->flags & kVstTimeSigValid) && time->timeSigNumerator >= 0 &&
      time->timeSigDenominator >= 0) {
    *numerator = time->timeSigNumerator;
    *denominator = time->timeSigDenominator;
  }
}

// The base class remembers the host kind. The host is asked only while that kind is unknown, so an
// unrecognised host is asked again at the next call.
HostKind IPlugVST::IdentifyHost() {
  if (IPlugBase::IdentifyHost() != kHostUnknown) return IPlugBase::IdentifyHost();
  char product[kHostProductBuffer];
  product[0] = 0;
  CallHost(audioMasterGetProductString, 0, 0, product);
  // Ends the text even if the host filled the whole buffer without a zero byte.
  product[kHostProductBuffer - 1] = 0;
  int packed = 0;
  if (product[0]) {
    // Repacks a decimal version into bytes: 21305 splits into 2, 13 and 5 and becomes 0x020D05. If
    // the host gave no product name, the version is not asked for and stays 0.
    const intptr_t v = CallHost(audioMasterGetVendorVersion);
    packed = static_cast<int>(((v / 10000) << 16) + (((v % 10000) / 100) << 8) + v % 100);
  }
  SetHost(product, packed);
  return IPlugBase::IdentifyHost();
}

// With top and left at 0, bottom and right are the height and width. The host may hold a pointer
// to this rectangle, so it is updated in place; TellHostTheEditorSize later notices the change.
void IPlugVST::UpdateEditorRect() {
  if (!Editor()) return;
  mEditorRect.top = 0;
  mEditorRect.left = 0;
  mEditorRect.bottom = static_cast<int16_t>(Editor()->Height());
  mEditorRect.right = static_cast<int16_t>(Editor()->Width());
}

// Runs its body once per instance, at the first effOpen. The flag is set before the work starts,
// so a repeated open leaves the channel connections alone.
void IPlugVST::AdaptToHost() {
  if (mHostSpecificInitDone) return;
  mHostSpecificInitDone = true;
  const HostKind kind = IdentifyHost();
  if (kind == kHostForte || kind == kHostAudition || kind == kHostOrion || kind == kHostSAWStudio) {
    if (NInputs() > 2) ConnectInputs(2, NInputs() - 2, false);
    if (NOutputs() > 2) ConnectOutputs(2, NOutputs() - 2, true);
  }
  // The AEffect and the arrangements are set together, so the host finds the same channel counts
  // whichever it reads.
  mAEffect.numInputs = mInputArrangement.numChannels = NInputs();
  mAEffect.numOutputs = mOutputArrangement.numChannels = NOutputs();
}

// A null editor is ignored, so the editor flag is never set without an editor behind it. The
// rectangle is filled at once because the host may ask for it before opening the window.
void IPlugVST::AttachEditor(IGraphicsCore* editor) {
  if (!editor) return;
  IPlugBase::AttachEditor(editor);
  mAEffect.flags |= effFlagsHasEditor;
  UpdateEditorRect();
}

// The host reads latency from initialDelay, so that field must change together with the base
// class's value.
void IPlugVST::SetLatencyFrames(int frames) {
  mAEffect.initialDelay = frames;
  IPlugBase::SetLatencyFrames(frames);
}

// The event and its list live on the stack and are valid only during the host call. A result other
// than 1 counts as refused.
bool IPlugVST::SendMidiEvent(const IMidiEvent& event) {
  VstMidiEvent midi;
  std::memset(&midi, 0, sizeof midi);
  midi.type = kVstMidiType;
  midi.byteSize = sizeof(VstMidiEvent);
  midi.deltaFrames = event.offset;
  midi.midiData[0] = static_cast<char>(event.status);
  midi.midiData[1] = static_cast<char>(event.data1);
  midi.midiData[2] = static_cast<char>(event.data2);
  VstEvents list;
  std::memset(&list, 0, sizeof list);
  list.numEvents = 1;
  // The list holds pointers to the general event type; the type and byteSize fields set above tell
  // the host what the record really is.
  list.events[0] = reinterpret_cast<VstEvent*>(&midi);
  return CallHost(audioMasterProcessEvents, 0, 0, &list) == 1;
}

bool IPlugVST::SendMidiEvents(const IMidiEvent* events, int count) {
  bool all = true;
  // The call stands to the left of && so that one refused event does not stop the rest from being
  // sent. With a count of 0 the result is true.
  for (int i = 0; i < count; ++i) all = SendMidiEvent(events[i]) && all;
  return all;
}

// --- Callbacks -------------------------------------------------------------------------------
// No exception may reach the host: every callback ends in a catch-all with a neutral result.

intptr_t VSTCALLBACK IPlugVST::VSTDispatcher(AEffect* effect, int32_t opcode, int32_t index,
                                             intptr_t value, void* ptr, float opt) {
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return 0;
  if (opcode == effClose) {
    // The lock lives in the instance: taken and released before the instance goes.
    plug->InstanceLock().Lock();
    plug->InstanceLock().Unlock();
    effect->object = nullptr;
    delete plug;
    return 0;
  }
  try {
    if (opcode == effEditOpen || opcode == effEditClose)
      return plug->OpenOrCloseEditor(opcode, ptr);
    if (opcode == effVendorSpecific && index == kHostScaleIndex && value == kHostScaleValue)
      return plug->TakeHostScale(opt);
    // Must come before the guard below, because TellHostTheEditorSize takes the lock itself and
    // has to release it before calling the host.
    if (opcode == effEditIdle) {
      plug->TellHostTheEditorSize();
      return 0;
    }
    // From here on the lock is held, so whatever Dispatch calls runs with the audio thread kept
    // out of Process.
    ILockGuard guard(plug->InstanceLock());
    if (opcode == effIdle) return 0;
    return plug->Dispatch(opcode, index, value, ptr, opt);
  } catch (...) {
    return 0;
  }
}

// The window is made and closed outside the instance lock: closing waits for a window thread
// that may itself be waiting for the lock, and making the window talks to the display server,
// which the audio thread must not wait for. Only the notifications are state changes.
// Several hosts state the screen's scale factor for the editor this way, before opening it or
// while it is open. Outside the instance lock: the editor may prepare its large pictures.
intptr_t IPlugVST::TakeHostScale(float scale) {
  // The negated comparison refuses NaN as well as zero and negative scales; exactly 16 is still
  // accepted.
  if (!(scale > 0.0f) || scale > 16.0f) return 0;
  HostScaleChanged(scale);
  return 1;
}

// The editor changes its size on its own thread (a view change, a starting size shown once the
// window is open); the host hears of it on its own UI thread, at its next idle call, and outside
// the instance lock, since a host may resize its window and paint in that call.
void IPlugVST::TellHostTheEditorSize() {
  int width = 0, height = 0;
  {
    ILockGuard guard(InstanceLock());
    // A negative width marks a closed editor, for which the host has no window to resize.
    if (mHostEditorWidth < 0 || !Editor()) return;
    width = mEditorRect.right - mEditorRect.left;
    height = mEditorRect.bottom - mEditorRect.top;
    if (width == mHostEditorWidth && height == mHostEditorHeight) return;
    // Recorded before the host is called: if the host sends another idle call while resizing, the
    // sizes already match and no second request goes out. From 600 x 400 to 800 x 400, for
    // instance, one request is made.
    mHostEditorWidth = width;
    mHostEditorHeight = height;
  }
  CallHost(audioMasterSizeWindow, width, height);
}

// Opening makes the window first and then reports it under the lock; closing goes the other way
// round, reporting first and then taking the window down. Returns 1 on success and 0 without an
// editor or when the window could not be made.
intptr_t IPlugVST::OpenOrCloseEditor(int32_t opcode, void* ptr) {
  IGraphicsCore* editor = Editor();
  if (!editor) return 0;
  if (opcode == effEditOpen) {
    {
      // The host sized its window from effEditGetRect before opening the editor.
      ILockGuard guard(InstanceLock());
      // Noted before the window is made, so a size change during opening differs from these
      // numbers and is sent at the next idle call.
      mHostEditorWidth = mEditorRect.right - mEditorRect.left;
      mHostEditorHeight = mEditorRect.bottom - mEditorRect.top;
    }
    EditorOpening();
    if (!editor->OpenEditor(ptr)) {
      ILockGuard guard(InstanceLock());
      // Back to the closed state, or idle calls would ask the host to resize a window that was
      // never made.
      mHostEditorWidth = mHostEditorHeight = -1;
      return 0;
    }
    {
      ILockGuard guard(InstanceLock());
      EditorOpened();
    }
    EditorWindowOpened();
    return 1;
  }
  {
    ILockGuard guard(InstanceLock());
    EditorClosed();
    // Cleared before CloseEditor, so an idle call arriving while the window closes returns early.
    mHostEditorWidth = mHostEditorHeight = -1;
  }
  editor->CloseEditor();
  return 1;
}

// Runs with the instance lock held by VSTDispatcher. The meaning of index, value, ptr and opt
// depends on the opcode, so param is looked up for every call but used, after a null check, only
// by the parameter opcodes. Unknown opcodes return 0.
intptr_t IPlugVST::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  IParamDef* param = ParamAt(index);
  switch (opcode) {
    case effOpen:
      AdaptToHost();
      NotifyAllParams();
      return 0;
    case effSetProgram:
      // Without chunks, the current program is stored before another one is loaded over it.
      if (!ProvidesChunks()) StoreCurrentPreset(nullptr);
      // Checked at full width before narrowing: on a 64-bit host 0x100000000 would otherwise turn
      // into program 0.
      if (value >= 0 && value <= std::numeric_limits<int>::max())
        LoadPreset(static_cast<int>(value));
      return 0;
    case effGetProgram:
      return CurrentPresetIndex();
    case effSetProgramName:
      if (ptr) StoreCurrentPreset(static_cast<const char*>(ptr));
      return 0;
    case effGetProgramName:
      if (ptr) CopyOut(ptr, PresetName(CurrentPresetIndex()), kHostNameBuffer);
      return 0;
    case effGetParamLabel:
      if (param && ptr) CopyOut(ptr, param->Label(), IParamDef::kMaxLabelLen + 1);
      return 0;
    case effGetParamDisplay:
      // No buffer size is passed along, so the host's buffer must have room for whatever
      // FormatForHost writes.
      if (param && ptr) param->FormatForHost(param->Value(), false, static_cast<char*>(ptr));
      return 0;
    case effGetParamName:
      if (param && ptr) CopyOut(ptr, param->Name(), IParamDef::kMaxNameLen + 1);
      return 0;
    case effSetSampleRate:
      // A rate no host runs at would poison the coefficients (or, far above, size the
      // rate-dependent buffers beyond reason): kept out, the rate stays as it was.
      if (std::isfinite(opt) && opt >= kMinSampleRate && opt <= kMaxSampleRate) SetSampleRate(opt);
      // Processing is reset even when the rate was refused; effSetBlockSize below does the same.
      ResetProcessing();
      return 0;
    case effSetBlockSize:
      if (value > 0 && value <= std::numeric_limits<int>::max())
        SetBlockFrames(static_cast<int>(value));
      ResetProcessing();
      return 0;
    case effMainsChanged:
      ActivateChanged(value != 0);
      // The reset happens only on switching off, after ActivateChanged has been told.
      if (value == 0) ResetProcessing();
      return 0;
    // The host passes a pointer to a pointer and receives the address of the member itself, which
    // stays valid as long as the instance does.
    case effEditGetRect:
      if (!ptr || !Editor()) return 0;
      *static_cast<ERect**>(ptr) = &mEditorRect;
      return 1;
    case effIdentify:
      return kIdentifyMagic;
    case effGetChunk:
      // Index 0 means the whole bank, any other index the current program; effSetChunk uses the
      // same rule.
      return ptr ? GetChunk(static_cast<void**>(ptr), index == 0) : 0;
    case effSetChunk:
      return SetChunk(ptr, value, index == 0);
    case effProcessEvents:
      if (!ptr) return 0;
      ProcessEvents(static_cast<const VstEvents*>(ptr));
      return 1;
    case effCanBeAutomated:
      return 1;
    case effGetProgramNameIndexed:
      if (!ptr) return 0;
      CopyOut(ptr, PresetName(index), kHostNameBuffer);
      // An empty name is reported as 0, as if there were no such program.
      return static_cast<const char*>(ptr)[0] ? 1 : 0;
    case effGetInputProperties:
    case effGetOutputProperties: {
      const bool input = opcode == effGetInputProperties;
      if (!ptr || index < 0 || index >= (input ? NInputs() : NOutputs())) return 0;
      auto* pin = static_cast<VstPinProperties*>(ptr);
      // Even pins are marked as the start of a stereo pair: pins 0 and 2 carry the stereo flag,
      // pins 1 and 3 only the active one.
      pin->flags = index % 2 ? kVstPinIsActive : kVstPinIsActive | kVstPinIsStereo;
      // Labels count from 1, so input pin 0 reads "Input 1".
      std::snprintf(pin->label, sizeof pin->label, input ? "Input %d" : "Output %d", index + 1);
      return 1;
    }
    case effGetPlugCategory:
      return kPlugCategEffect;
    case effSetSpeakerArrangement:
      // The input arrangement arrives as a pointer inside value, the output one in ptr. Either may
      // be null.
      SetSpeakerArrangement(reinterpret_cast<const VstSpeakerArrangement*>(value),
                            static_cast<const VstSpeakerArrangement*>(ptr));
      return 1;
    case effGetEffectName:
      if (!ptr) return 0;
      CopyOut(ptr, EffectName(), 128);
      return 1;
    case effGetVendorString:
      if (!ptr) return 0;
      CopyOut(ptr, VendorName(), 128);
      return 1;
    case effGetProductString:
      if (!ptr) return 0;
      CopyOut(ptr, ProductName(), 128);
      return 1;
    case effVendorSpecific:
      // Formats a value the parameter does not currently have: value picks the parameter and opt
      // is the value to show. An out-of-range parameter leaves ptr untouched but still gets the
      // handled reply.
      if (index != effGetParamDisplay || !ptr) return 0;
      if (value >= 0 && value < NParams()) {
        ParamAt(static_cast<int>(value))->FormatForHost(opt, true, static_cast<char*>(ptr));
      }
      return kVendorSpecificHandled;
    case effCanDo:
      return CanDo(static_cast<const char*>(ptr));
    case effGetVstVersion:
      return kVstVersion;
    case effGetMidiKeyName: {
      if (!ptr) return 0;
      // The record goes both ways: the host fills in thisKeyNumber, and the name is written back
      // into keyName, cleared beforehand so no old text remains behind it.
      auto* key = static_cast<MidiKeyName*>(ptr);
      std::memset(key->keyName, 0, sizeof key->keyName);
      return GetNoteName(key->thisKeyNumber, key->keyName) ? 1 : 0;
    }
    case effGetSpeakerArrangement:
      // Here value and ptr each point to a pointer. The host receives the addresses of the members
      // and sees later changes through them.
      if (value) *reinterpret_cast<VstSpeakerArrangement**>(value) = &mInputArrangement;
      if (ptr) *static_cast<VstSpeakerArrangement**>(ptr) = &mOutputArrangement;
      return 1;
    default:
      return 0;
  }
}

// The four MIDI abilities are confirmed only if the plug-in does MIDI. Matching is exact and
// case-sensitive, and unknown or null text gives 0.
intptr_t IPlugVST::CanDo(const char* text) const {
  if (!text) return 0;
  if (std::strcmp(text, "receiveVstTimeInfo") == 0) return 1;
  if (DoesMidi()) {
    for (const char* midi :
         {"sendVstEvents", "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent"}) {
      if (std::strcmp(text, midi) == 0) return 1;
    }
  }
  if (std::strcmp(text, "hasCockosExtensions") == 0 ||
      std::strcmp(text, "hasCockosViewAsConfig") == 0) {
    return kCanDoExtension;
  }
  return 0;
}

// The host gets a pointer into the member chunk, good until the next get or set of the same kind.
// Bank and program have separate blobs, so saving one leaves the other's pointer alone. On failure
// *data is not written.
intptr_t IPlugVST::GetChunk(void** data, bool isBank) {
  IStateBlob& chunk = isBank ? mBankChunk : mProgramChunk;
  if (!SaveChunk(chunk, isBank) || chunk.Size() == 0) return 0;
  *data = const_cast<uint8_t*>(chunk.Data());
  return chunk.Size();
}

intptr_t IPlugVST::SetChunk(const void* data, intptr_t size, bool isBank) {
  // The size is held against kMaxSize while still an intptr_t, which keeps the narrowing below
  // from changing it.
  if (!data || size < 0 || size > HeapBuffer::kMaxSize) return 0;
  IStateBlob& chunk = isBank ? mBankChunk : mProgramChunk;
  // The host's bytes are copied first, so LoadChunk works on memory the instance owns. The copy
  // replaces whatever GetChunk last exported for this kind.
  if (!chunk.Assign(data, static_cast<int>(size))) return 0;
  return LoadChunk(chunk, isBank) < 0 ? 0 : 1;
}

void IPlugVST::ProcessEvents(const VstEvents* events) {
  // The record declares two entries; hosts allocate room for numEvents of them, so the list is
  // walked through a pointer rather than indexed as the declared array.
  VstEvent* const* entries = events->events;
  // A zero or negative numEvents simply gives no rounds.
  for (int32_t i = 0; i < events->numEvents; ++i) {
    VstEvent* event = entries[i];
    if (!event) continue;
    if (event->type == kVstMidiType) {
      const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
      IMidiEvent message;
      message.offset = midi->deltaFrames;
      // The bytes arrive as char, which may be signed; the cast makes a note-on stored as -112
      // come out as 0x90 (144).
      message.status = static_cast<uint8_t>(midi->midiData[0]);
      message.data1 = static_cast<uint8_t>(midi->midiData[1]);
      message.data2 = static_cast<uint8_t>(midi->midiData[2]);
      HandleMidiEvent(message);
    } else {
      // Events that are not MIDI are passed on to the host unchanged, each in a list of its own
      // that lives only for the call.
      VstEvents one;
      std::memset(&one, 0, sizeof one);
      one.numEvents = 1;
      one.events[0] = event;
      CallHost(audioMasterProcessEvents, 0, 0, &one);
    }
  }
}

// A null side is left as it is. With two inputs and a host stating one, input 0 is connected and
// input 1 disconnected. Negative counts are treated as 0.
void IPlugVST::SetSpeakerArrangement(const VstSpeakerArrangement* in,
                                     const VstSpeakerArrangement* out) {
  if (in) {
    const int n = in->numChannels < 0 ? 0 : in->numChannels;
    ConnectInputs(0, n, true);
    ConnectInputs(n, NInputs() - n, false);
  }
  if (out) {
    const int n = out->numChannels < 0 ? 0 : out->numChannels;
    ConnectOutputs(0, n, true);
    ConnectOutputs(n, NOutputs() - n, false);
  }
}

// The shared path of the three process callbacks. An empty block returns before the lock is taken;
// otherwise the lock is held to the end of the block, so parameter and dispatcher calls wait until
// it is done. The mode tells ProcessBuffers which sample type lies behind the void pointers.
void IPlugVST::Process(HostBuffers mode, void** inputs, void** outputs, int32_t frames,
                       bool accumulate) {
  if (frames <= 0) return;
  ILockGuard guard(InstanceLock());
  if (DoesMidi()) CallHost(audioMasterWantMidi);
  ProcessBuffers(mode, inputs, outputs, frames, accumulate);
}

// The one callback that passes accumulate as true; the two replacing callbacks pass false.
void VSTCALLBACK IPlugVST::VSTProcess(AEffect* effect, float** inputs, float** outputs,
                                      int32_t frames) {
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return;
  try {
    plug->Process(HostBuffers::kFloat, reinterpret_cast<void**>(inputs),
                  reinterpret_cast<void**>(outputs), frames, true);
  } catch (...) {
  }
}

void VSTCALLBACK IPlugVST::VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs,
                                               int32_t frames) {
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return;
  try {
    plug->Process(HostBuffers::kFloat, reinterpret_cast<void**>(inputs),
                  reinterpret_cast<void**>(outputs), frames, false);
  } catch (...) {
  }
}

void VSTCALLBACK IPlugVST::VSTProcessDoubleReplacing(AEffect* effect, double** inputs,
                                                     double** outputs, int32_t frames) {
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return;
  try {
    plug->Process(HostBuffers::kDouble, reinterpret_cast<void**>(inputs),
                  reinterpret_cast<void**>(outputs), frames, false);
  } catch (...) {
  }
}

// An index without a parameter reads as 0.0.
float VSTCALLBACK IPlugVST::VSTGetParameter(AEffect* effect, int32_t index) {
  IPlugVST* plug = FromEffect(effect);
  if (!plug) return 0.0f;
  ILockGuard guard(plug->InstanceLock());
  const IParamDef* param = plug->ParamAt(index);
  return param ? static_cast<float>(param->Normalized()) : 0.0f;
}

// A value outside 0..1 is limited to it; one that is not a number is ignored.
void VSTCALLBACK IPlugVST::VSTSetParameter(AEffect* effect, int32_t index, float value) {
  IPlugVST* plug = FromEffect(effect);
  // NaN has to be caught here, since both comparisons in the limiting below are false for it and
  // it would pass through.
  if (!plug || std::isnan(value)) return;
  try {
    ILockGuard guard(plug->InstanceLock());
    IParamDef* param = plug->ParamAt(index);
    if (!param) return;
    // Gives 0.0 for -0.2 and 1.0 for 1.3; positive infinity also ends at 1.0.
    const double x = value < 0.0f ? 0.0 : (value > 1.0f ? 1.0 : value);
    // The editor is handed x directly because the parameter still holds its old value at this
    // point. ParamChanged comes last, once the new value is in place.
    if (plug->Editor()) plug->Editor()->ParamChangedFromPlug(index, x, true);
    param->SetFromNormalized(x);
    plug->ParamChanged(index);
  } catch (...) {
  }
}

}  // namespace zelk::plug
