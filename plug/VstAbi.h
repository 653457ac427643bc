/*
 * Defines the binary contract between host and plug-in. The host passes its audioMasterCallback to
 * the plug-in's entry function and gets back an AEffect, whose function pointers it then calls:
 * the dispatcher with an opcode for general requests, the processing and parameter functions
 * directly. The plug-in calls the host the other way, through the callback and its own set of
 * opcodes. Events, time information and pin or speaker descriptions cross as plain records, so
 * numbering, field order and field sizes must not change; the static_asserts at the end stop the
 * build when a checked layout shifts.
 */
#pragma once

// The VST 2.4 plug-in interface as a host and a plug-in see it in memory: records, callback
// types, opcodes and flags. Declared here from the interface's published layout; every record
// uses natural alignment, which is what both 32-bit and 64-bit hosts expect.

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// Only 32-bit Windows has several calling conventions to choose from; a mismatch there would
// corrupt the stack, so the convention is spelled out in every callback type.
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif

// Declared ahead because the callback types take an AEffect pointer and the record itself holds
// those callback types.
struct AEffect;

using audioMasterCallback = intptr_t(VSTCALLBACK*)(AEffect* effect, int32_t opcode, int32_t index,
                                                   intptr_t value, void* ptr, float opt);
using AEffectDispatcherProc = intptr_t(VSTCALLBACK*)(AEffect* effect, int32_t opcode, int32_t index,
                                                     intptr_t value, void* ptr, float opt);
using AEffectProcessProc = void(VSTCALLBACK*)(AEffect* effect, float** inputs, float** outputs,
                                              int32_t sampleFrames);
using AEffectProcessDoubleProc = void(VSTCALLBACK*)(AEffect* effect, double** inputs,
                                                    double** outputs, int32_t sampleFrames);
using AEffectSetParameterProc = void(VSTCALLBACK*)(AEffect* effect, int32_t index, float parameter);
using AEffectGetParameterProc = float(VSTCALLBACK*)(AEffect* effect, int32_t index);

// The characters packed with the first in the top byte: 0x56 'V', 0x73 's', 0x74 't', 0x50 'P'.
// Hosts test it to tell a real AEffect from other memory.
constexpr int32_t kEffectMagic = 0x56737450;  // 'VstP'

// One instance as the host sees it. The plug-in owns and fills the record; the host keeps the
// pointer and passes it back as the first argument of each call.
struct AEffect {
  int32_t magic;
  AEffectDispatcherProc dispatcher;
  // Adds its output to what the buffers already hold, while processReplacing overwrites them.
  AEffectProcessProc process;  // accumulating
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  int32_t numPrograms;
  int32_t numParams;
  int32_t numInputs;
  int32_t numOutputs;
  int32_t flags;
  // The two reserved slots are pointer-sized, belong to the host, and start out as zero.
  intptr_t resvd1;
  intptr_t resvd2;
  // The plug-in's latency in samples, which hosts use for delay compensation.
  int32_t initialDelay;
  int32_t realQualities;
  int32_t offQualities;
  float ioRatio;
  // Free for the plug-in's use, usually a pointer to its own object, so that the static callbacks
  // can find their instance.
  void* object;
  void* user;
  int32_t uniqueID;
  int32_t version;
  AEffectProcessProc processReplacing;
  AEffectProcessDoubleProc processDoubleReplacing;
  // Padding that is part of the record's size; it brings the total to 144 bytes with 4-byte
  // pointers and 192 with 8-byte ones.
  char future[56];
};

// Bits of AEffect::flags, combined with OR. The gaps in the numbering belong to the interface, so
// a new flag must not be squeezed into one.
enum VstAEffectFlags : int32_t {
  effFlagsHasEditor = 1 << 0,
  effFlagsCanMono = 1 << 3,
  effFlagsCanReplacing = 1 << 4,
  effFlagsProgramChunks = 1 << 5,
  effFlagsIsSynth = 1 << 8,
  effFlagsNoSoundInStop = 1 << 9,
  effFlagsCanDoubleReplacing = 1 << 12,
};

// Plug-in dispatcher opcodes.
enum AEffectOpcodes : int32_t {
  // Only this first value is written out and the rest count up from it, so position is meaning:
  // effGetChunk is 23, effProcessEvents 25 and effGetSpeakerArrangement 69. Inserting, removing or
  // reordering a name would shift each later opcode and make hosts' calls land on the wrong
  // request.
  effOpen = 0,
  effClose,
  effSetProgram,
  effGetProgram,
  effSetProgramName,
  effGetProgramName,
  effGetParamLabel,
  effGetParamDisplay,
  effGetParamName,
  effGetVu,
  effSetSampleRate,
  effSetBlockSize,
  effMainsChanged,
  effEditGetRect,
  effEditOpen,
  effEditClose,
  effEditDraw,
  effEditMouse,
  effEditKey,
  effEditIdle,
  effEditTop,
  effEditSleep,
  effIdentify,
  effGetChunk,
  effSetChunk,
  effProcessEvents,
  effCanBeAutomated,
  effString2Parameter,
  effGetNumProgramCategories,
  effGetProgramNameIndexed,
  effCopyProgram,
  effConnectInput,
  effConnectOutput,
  effGetInputProperties,
  effGetOutputProperties,
  effGetPlugCategory,
  effGetCurrentPosition,
  effGetDestinationBuffer,
  effOfflineNotify,
  effOfflinePrepare,
  effOfflineRun,
  effProcessVarIo,
  effSetSpeakerArrangement,
  effSetBlockSizeAndSampleRate,
  effSetBypass,
  effGetEffectName,
  effGetErrorText,
  effGetVendorString,
  effGetProductString,
  effGetVendorVersion,
  effVendorSpecific,
  effCanDo,
  effGetTailSize,
  effIdle,
  effGetIcon,
  effSetViewPosition,
  effGetParameterProperties,
  effKeysRequired,
  effGetVstVersion,
  effEditKeyDown,
  effEditKeyUp,
  effSetEditKnobMode,
  effGetMidiProgramName,
  effGetCurrentMidiProgram,
  effGetMidiProgramCategory,
  effHasMidiProgramsChanged,
  effGetMidiKeyName,
  effBeginSetProgram,
  effEndSetProgram,
  effGetSpeakerArrangement,
};

// Host callback opcodes.
enum AudioMasterOpcodes : int32_t {
  // Numbered one by one because the list has gaps, such as the one from 3 to 6.
  audioMasterAutomate = 0,
  audioMasterVersion = 1,
  audioMasterCurrentId = 2,
  audioMasterIdle = 3,
  audioMasterWantMidi = 6,
  audioMasterGetTime = 7,
  audioMasterProcessEvents = 8,
  audioMasterIOChanged = 13,
  audioMasterSizeWindow = 15,
  audioMasterGetSampleRate = 16,
  audioMasterGetBlockSize = 17,
  audioMasterGetCurrentProcessLevel = 23,
  audioMasterGetAutomationState = 24,
  audioMasterGetVendorString = 32,
  audioMasterGetProductString = 33,
  audioMasterGetVendorVersion = 34,
  audioMasterVendorSpecific = 35,
  audioMasterCanDo = 37,
  audioMasterGetLanguage = 38,
  audioMasterGetDirectory = 41,
  audioMasterUpdateDisplay = 42,
  audioMasterBeginEdit = 43,
  audioMasterEndEdit = 44,
};

// What audioMasterGetCurrentProcessLevel answers.
enum VstProcessLevels : int32_t {
  kVstProcessLevelUnknown = 0,
  kVstProcessLevelUser = 1,
  kVstProcessLevelRealtime = 2,
  kVstProcessLevelPrefetch = 3,
  kVstProcessLevelOffline = 4,
};

enum VstPlugCategory : int32_t {
  kPlugCategUnknown = 0,
  kPlugCategEffect = 1,
  kPlugCategSynth = 2,
};

// The vendor-specific call (effVendorSpecific) by which hosts give the editor's scale factor:
// index 'PreS', value 'AeCs', the factor in opt.
constexpr int32_t kHostScaleIndex = 0x50726553;
constexpr intptr_t kHostScaleValue = 0x41654373;
constexpr int32_t kVstMidiType = 1;
constexpr int32_t kVstSysExType = 6;

// The general form of an event. Readers look at type first and cast to the specific record, which
// works because the four leading fields match those of VstMidiEvent.
struct VstEvent {
  int32_t type;
  int32_t byteSize;
  // Offset in sample frames from the start of the block the event belongs to.
  int32_t deltaFrames;
  int32_t flags;
  char data[16];
};

struct VstMidiEvent {
  int32_t type;
  int32_t byteSize;
  int32_t deltaFrames;
  int32_t flags;
  int32_t noteLength;
  int32_t noteOffset;
  // Up to three MIDI bytes, status first; the fourth is unused. Plain char may be signed, so a
  // status such as 0x90 needs a cast to an unsigned type before it is compared.
  char midiData[4];
  char detune;
  char noteOffVelocity;
  char reserved1;
  char reserved2;
};

// A host-allocated list; hosts allocate it with room for numEvents pointers.
struct VstEvents {
  int32_t numEvents;
  intptr_t reserved;
  // The bound of 2 is nominal: entries run to numEvents - 1, and sizeof(VstEvents) says nothing
  // about a real list's length.
  VstEvent* events[2];
};

// Bits of VstTimeInfo::flags. The Valid bits tell which fields the host has filled in; for
// instance, tempo may be read only when kVstTempoValid is set.
enum VstTimeInfoFlags : int32_t {
  kVstTransportChanged = 1,
  kVstTransportPlaying = 1 << 1,
  kVstTransportCycleActive = 1 << 2,
  kVstTransportRecording = 1 << 3,
  kVstAutomationWriting = 1 << 6,
  kVstAutomationReading = 1 << 7,
  kVstNanosValid = 1 << 8,
  kVstPpqPosValid = 1 << 9,
  kVstTempoValid = 1 << 10,
  kVstBarsValid = 1 << 11,
  kVstCyclePosValid = 1 << 12,
  kVstTimeSigValid = 1 << 13,
  kVstSmpteValid = 1 << 14,
  kVstClockValid = 1 << 15,
};

// The eight doubles come first and take 64 bytes, the six integers take 24, so the record has no
// padding: 88 bytes for both pointer widths.
struct VstTimeInfo {
  double samplePos;
  double sampleRate;
  double nanoSeconds;
  double ppqPos;
  double tempo;
  double barStartPos;
  double cycleStartPos;
  double cycleEndPos;
  int32_t timeSigNumerator;
  int32_t timeSigDenominator;
  int32_t smpteOffset;
  int32_t smpteFrameRate;
  int32_t samplesToNextClock;
  int32_t flags;
};

enum VstPinPropertiesFlags : int32_t {
  kVstPinIsActive = 1,
  kVstPinIsStereo = 1 << 1,
  kVstPinUseSpeaker = 1 << 2,
};

struct VstPinProperties {
  char label[64];
  int32_t flags;
  int32_t arrangementType;
  char shortLabel[8];
  char future[48];
};

struct VstSpeakerProperties {
  float azimuth;
  float elevation;
  float radius;
  float reserved;
  char name[64];
  int32_t type;
  char future[28];
};

struct VstSpeakerArrangement {
  int32_t type;
  int32_t numChannels;
  VstSpeakerProperties speakers[8];
};

// The editor's rectangle in 16-bit pixel coordinates, with top before left; width is right - left
// and height is bottom - top.
struct ERect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

struct MidiKeyName {
  int32_t thisProgramIndex;
  int32_t thisKeyNumber;
  char keyName[64];
  int32_t reserved;
  int32_t flags;
};

// Layout checks: the offsets hosts rely on, for both pointer widths.
constexpr std::size_t kPtr = sizeof(void*);
static_assert(kPtr == 4 || kPtr == 8);
static_assert(offsetof(AEffect, dispatcher) == kPtr);
static_assert(offsetof(AEffect, numPrograms) == 5 * kPtr);
static_assert(offsetof(AEffect, flags) == 5 * kPtr + 16);
// Five pointers and five 32-bit integers come before it: 20 + 20 = 40 with 4-byte pointers, while
// 40 + 20 = 60 is padded to 64 with 8-byte ones.
static_assert(offsetof(AEffect, resvd1) == (kPtr == 4 ? 40 : 64));
static_assert(offsetof(AEffect, initialDelay) == (kPtr == 4 ? 48 : 80));
static_assert(offsetof(AEffect, ioRatio) == (kPtr == 4 ? 60 : 92));
static_assert(offsetof(AEffect, object) == (kPtr == 4 ? 64 : 96));
static_assert(offsetof(AEffect, uniqueID) == (kPtr == 4 ? 72 : 112));
static_assert(offsetof(AEffect, processReplacing) == (kPtr == 4 ? 80 : 120));
static_assert(offsetof(AEffect, future) == (kPtr == 4 ? 88 : 136));
static_assert(sizeof(AEffect) == (kPtr == 4 ? 144 : 192));
static_assert(sizeof(VstEvent) == 32);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstEvents, events) == 2 * kPtr);
static_assert(sizeof(VstTimeInfo) == 88);
static_assert(offsetof(VstTimeInfo, tempo) == 32);
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(VstTimeInfo, flags) == 84);
static_assert(sizeof(VstPinProperties) == 128);
static_assert(sizeof(VstSpeakerProperties) == 112);
// Two integers and eight speakers of 112 bytes: 8 + 896 = 904.
static_assert(sizeof(VstSpeakerArrangement) == 904);
static_assert(sizeof(ERect) == 8);
static_assert(sizeof(MidiKeyName) == 80);
