// A small VST 2.4 instrument for the host tests. Each held note adds a constant level of
// level / 10 * velocity / 127 to the left output (and its negative to the right) from the
// exact frame of its note-on to that of its note-off, so onsets and endings can be checked
// to the sample. It echoes every MIDI event to the host and records what the host told it.

#include <cstdio>
#include <cstring>

#include "plug/VstAbi.h"
#include "tests/tools/render/ProbeObservations.h"

using zelk::kProbeVendorIndex;
using zelk::ProbeObservations;

namespace {

constexpr int32_t kParams = 3;
constexpr int32_t kPrograms = 3;
constexpr int32_t kChunkMagic = 0x31425250;  // 'PRB1'
constexpr const char* kShapeNames[3] = {"flat", "half", "full"};

struct Program {
  const char* name;
  float values[kParams];
};
// Values are in parameter order and normalized: Quiet Pad's 0.1, 0.5, 0.5 display as 1.00, half
// and 2259.
constexpr Program kFactory[kPrograms] = {
    {"Init", {0.5f, 0.0f, 1.0f}},
    {"Loud", {1.0f, 1.0f, 1.0f}},
    {"Quiet Pad", {0.1f, 0.5f, 0.5f}},
};

// One plug-in instance, created by VSTPluginMain and deleted by effClose. The AEffect handed to
// the host lives inside it, so that pointer ends with effClose too.
struct Probe {
  AEffect effect{};
  audioMasterCallback host = nullptr;
  float values[kParams] = {};
  int32_t program = 0;
  double levels[128] = {};
  // Render adds to this at its end, so events that arrive between blocks see the start of the
  // block to come.
  int64_t framesDone = 0;
  VstMidiEvent pending[ProbeObservations::kMaxEvents] = {};
  int32_t pendingCount = 0;
  // A member, not a local, because effGetChunk hands out its address; the next effGetChunk
  // overwrites it.
  unsigned char chunk[4 + 4 * kParams] = {};
};

// Shared by all instances of the loaded library and cleared by VSTPluginMain. It is not part of
// Probe, so effClose leaves it in place.
ProbeObservations observations;

Probe* Of(AEffect* effect) { return static_cast<Probe*>(effect->object); }

double Level(const Probe& probe) { return probe.values[0] * 10.0; }
// Rounds to the nearest of three steps: 0.5 gives int(1.5) = 1, half. The value must lie in 0 to
// 1, as the result indexes kShapeNames.
int Shape(const Probe& probe) { return static_cast<int>(probe.values[1] * 2 + 0.5f); }
int Cutoff(const Probe& probe) {
  const double x = probe.values[2];
  return static_cast<int>(10 + x * x * x * 17990 + 0.5);
}

void Display(const Probe& probe, int32_t index, char* text) {
  switch (index) {
    case 0:
      std::snprintf(text, 24, "%.2f", Level(probe));
      break;
    case 1:
      std::snprintf(text, 24, "%s", kShapeNames[Shape(probe)]);
      break;
    case 2:
      std::snprintf(text, 24, "%d", Cutoff(probe));
      break;
    default:
      break;
  }
}

// An index out of range keeps the current program and values. The values are copied, so later
// parameter changes leave kFactory alone.
void LoadProgram(Probe& probe, int32_t index) {
  if (index < 0 || index >= kPrograms) return;
  probe.program = index;
  std::memcpy(probe.values, kFactory[index].values, sizeof probe.values);
}

intptr_t Dispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                    float opt) {
  Probe& probe = *Of(effect);
  auto* text = static_cast<char*>(ptr);
  static const char* kParamNames[kParams] = {"level", "shape", "cutoff"};
  static const char* kParamLabels[kParams] = {"", "", "Hz"};
  switch (opcode) {
    case effOpen:
      // Calls back into the host while effOpen is still running, so the host must be ready to
      // answer by then.
      observations.hostVersion = probe.host(effect, audioMasterVersion, 0, 0, nullptr, 0);
      probe.host(effect, audioMasterGetProductString, 0, 0, observations.productName, 0);
      observations.vendorVersion =
          probe.host(effect, audioMasterGetVendorVersion, 0, 0, nullptr, 0);
      return 0;
    case effClose:
      // Frees the memory that holds effect as well; nothing may touch either after this.
      delete &probe;
      return 0;
    case effSetProgram:
      LoadProgram(probe, static_cast<int32_t>(value));
      return 0;
    case effGetProgram:
      return probe.program;
    case effGetProgramName:
      std::strcpy(text, kFactory[probe.program].name);
      return 0;
    case effGetProgramNameIndexed:
      if (index < 0 || index >= kPrograms) return 0;
      std::strcpy(text, kFactory[index].name);
      return 1;
    case effGetParamName:
    case effGetParamLabel:
    case effGetParamDisplay:
      if (index < 0 || index >= kParams) return 0;
      if (opcode == effGetParamName) std::strcpy(text, kParamNames[index]);
      if (opcode == effGetParamLabel) std::strcpy(text, kParamLabels[index]);
      if (opcode == effGetParamDisplay) Display(probe, index, text);
      return 0;
    case effSetSampleRate:
      observations.sampleRate = opt;
      return 0;
    case effSetBlockSize:
      observations.blockSize = value;
      return 0;
    case effMainsChanged:
      ++(value != 0 ? observations.mainsOn : observations.mainsOff);
      return 0;
    case effGetChunk: {
      std::memcpy(probe.chunk, &kChunkMagic, 4);
      std::memcpy(probe.chunk + 4, probe.values, sizeof probe.values);
      *static_cast<void**>(ptr) = probe.chunk;
      return sizeof probe.chunk;
    }
    case effSetChunk: {
      int32_t magic = 0;
      // The size, 16 bytes for the magic and three floats, is checked before anything is read from
      // ptr. An 11-byte "not a chunk" returns 0 here with the values unchanged.
      if (value != sizeof probe.chunk) return 0;
      std::memcpy(&magic, ptr, 4);
      if (magic != kChunkMagic) return 0;
      std::memcpy(probe.values, static_cast<const char*>(ptr) + 4, sizeof probe.values);
      return 1;
    }
    // Events are only noted and queued here; the next Render plays them. The observation and the
    // queue have separate limits, and an event past a limit is left out of that list only.
    case effProcessEvents: {
      const auto* events = static_cast<const VstEvents*>(ptr);
      for (int32_t i = 0; i < events->numEvents; ++i) {
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(events->events[i]);
        if (midi->type != kVstMidiType) continue;
        if (observations.events < ProbeObservations::kMaxEvents) {
          ProbeObservations::Delivery& d = observations.delivered[observations.events++];
          d.blockStart = probe.framesDone;
          d.deltaFrames = midi->deltaFrames;
          std::memcpy(d.bytes, midi->midiData, 3);
        }
        if (probe.pendingCount < ProbeObservations::kMaxEvents) {
          // Copied by value, so Render does not depend on the host's event list after this call.
          probe.pending[probe.pendingCount++] = *midi;
        }
      }
      // Sends back the list as it came, including events of other types that the loop skipped.
      probe.host(effect, audioMasterProcessEvents, 0, 0, ptr, 0);
      return 1;
    }
    case effGetPlugCategory:
      return kPlugCategSynth;
    case effGetVstVersion:
      return 2400;
    case effVendorSpecific:
      return index == kProbeVendorIndex ? reinterpret_cast<intptr_t>(&observations) : 0;
    default:
      return 0;
  }
}

void SetParameter(AEffect* effect, int32_t index, float value) {
  if (index >= 0 && index < kParams) Of(effect)->values[index] = value;
}

float GetParameter(AEffect* effect, int32_t index) {
  return index >= 0 && index < kParams ? Of(effect)->values[index] : 0.0f;
}

// A block without time info leaves its transport entry zeroed but still counts, so an entry's
// index stays the block's number. Blocks past kMaxBlocks are counted without an entry.
void Observe(Probe& probe, int32_t frames) {
  if (frames > observations.largestBlock) observations.largestBlock = frames;
  auto* time = reinterpret_cast<const VstTimeInfo*>(probe.host(
      &probe.effect, audioMasterGetTime, 0, kVstPpqPosValid | kVstTempoValid, nullptr, 0));
  if (observations.blocks < ProbeObservations::kMaxBlocks && time != nullptr) {
    observations.transport[observations.blocks] = {
        time->samplePos,   time->ppqPos,           time->tempo,
        time->barStartPos, time->timeSigNumerator, time->timeSigDenominator,
        time->flags};
  }
  ++observations.blocks;
}

// Plays the queued events and writes both outputs. Events must be queued in order of deltaFrames,
// because one that is not yet due holds back those behind it, and deltaFrames must be below
// frames, because the queue is emptied at the end.
template <typename Sample>
void Render(AEffect* effect, Sample** outputs, int32_t frames) {
  Probe& probe = *Of(effect);
  Observe(probe, frames);
  int32_t next = 0;
  double sum = 0;
  // Notes held from earlier blocks sound from the first frame, before any event of this block.
  for (double level : probe.levels) sum += level;
  for (int32_t i = 0; i < frames; ++i) {
    for (; next < probe.pendingCount && probe.pending[next].deltaFrames <= i; ++next) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(probe.pending[next].midiData);
      const int kind = bytes[0] >> 4;
      const int note = bytes[1] & 0x7F;
      // A note-on with velocity 0 counts as a note-off, as MIDI defines it; running status relies
      // on this.
      if (kind == 9 && bytes[2] > 0) {
        // Fixed at the note-on, so a later level change leaves a held note alone. With Init,
        // velocity 127 gives 0.5 and velocity 100 about 0.394.
        probe.levels[note] = Level(probe) / 10.0 * bytes[2] / 127.0;
      } else if (kind == 8 || kind == 9) {
        probe.levels[note] = 0;
      }
      // Added up afresh instead of adjusted, so no rounding error remains and the sum is exactly 0
      // once the last note ends.
      sum = 0;
      for (double level : probe.levels) sum += level;
    }
    outputs[0][i] = static_cast<Sample>(sum);
    outputs[1][i] = static_cast<Sample>(-sum);
  }
  probe.pendingCount = 0;
  probe.framesDone += frames;
}

void ProcessReplacing(AEffect* effect, float**, float** outputs, int32_t frames) {
  Render(effect, outputs, frames);
}

void ProcessDouble(AEffect* effect, double**, double** outputs, int32_t frames) {
  ++observations.doubleBlocks;
  Render(effect, outputs, frames);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) {
  // Tests read only what happened since the newest instance was created.
  observations = ProbeObservations{};
  auto* probe = new Probe;
  probe->host = host;
  LoadProgram(*probe, 0);
  AEffect& e = probe->effect;
  e.magic = kEffectMagic;
  e.dispatcher = Dispatcher;
  e.setParameter = SetParameter;
  e.getParameter = GetParameter;
  e.numPrograms = kPrograms;
  e.numParams = kParams;
  e.numInputs = 0;
  e.numOutputs = 2;
  e.flags =
      effFlagsCanReplacing | effFlagsCanDoubleReplacing | effFlagsProgramChunks | effFlagsIsSynth;
  e.ioRatio = 1;
  e.object = probe;
  e.uniqueID = 0x50726F62;
  e.version = 1;
  e.processReplacing = ProcessReplacing;
  e.processDoubleReplacing = ProcessDouble;
  return &e;
}
