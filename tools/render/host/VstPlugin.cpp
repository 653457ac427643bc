/*
 * Loads a plug-in library, obtains its AEffect record and drives it through the record's function
 * pointers. The constructor checks the record step by step before calling into it, and every later
 * method relies on the mEffect it leaves behind. Opcode requests go through Dispatch, and Text
 * adds the buffer handling for those that answer with a string. State moves in and out as chunks,
 * which SetChunk verifies by reading back.
 */
#include "tools/render/host/VstPlugin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/render/host/HostError.h"

namespace zelk::render {

namespace {
using EntryPoint = AEffect* (*)(audioMasterCallback);

// Plug-ins write names into host buffers without a length; the interface's own limits are far
// below this, and the buffer is cleared so an unterminated answer still ends.
constexpr std::size_t kTextBufferSize = 512;
// More channels than this is not an instrument we can write to a file sensibly.
constexpr int32_t kMaxOutputs = 64;

// Pads to eight digits, so 255 gives "0x000000FF"; with the terminator that takes 11 of the 16
// bytes.
std::string Hex(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}
}  // namespace

VstPlugin::VstPlugin(const std::string& path, HostCallback& host, double sampleRate,
                     int32_t blockSize)
    : mLibrary(std::make_unique<SharedLibrary>(path)),
      mSampleRate(sampleRate),
      mBlockSize(blockSize) {
  auto entry = reinterpret_cast<EntryPoint>(mLibrary->Symbol("VSTPluginMain"));
  // Symbol returns only what this library itself exports, so a "main" in one of its dependencies
  // is never taken for the entry point.
  if (entry == nullptr) entry = reinterpret_cast<EntryPoint>(mLibrary->Symbol("main"));
  if (entry == nullptr) {
    throw HostError("plug-in '" + path + "' has no VST entry point (VSTPluginMain or main)");
  }
  {
    // Released however the entry point returns.
    struct Claim {
      HostCallback& host;
      ~Claim() { host.EndConstruction(); }
    } claim{host};
    // The entry point may call back before it has returned an effect, and such calls find this
    // host only through the claim.
    host.ClaimConstruction();
    mEffect = entry(&HostCallback::Entry);
  }
  if (mEffect == nullptr) {
    throw HostError("plug-in '" + path + "' failed to create an instance");
  }
  if (mEffect->magic != kEffectMagic) {
    const int32_t magic = mEffect->magic;
    // Not a VST record: nothing in it may be called, so it is neither opened nor closed.
    mEffect = nullptr;
    throw HostError("plug-in '" + path + "' is not a VST 2 plug-in (magic " + Hex(magic) +
                    ", expected " + Hex(kEffectMagic) + ")");
  }
  // Either audio callback will do, but the dispatcher and both parameter functions are required
  // because the methods below call them unchecked.
  if (mEffect->dispatcher == nullptr || mEffect->getParameter == nullptr ||
      mEffect->setParameter == nullptr ||
      (mEffect->processReplacing == nullptr && mEffect->process == nullptr)) {
    mEffect = nullptr;
    throw HostError("plug-in '" + path + "' gave an incomplete VST record (missing callbacks)");
  }
  // Must come before effOpen: the construction claim has ended, so callbacks made while opening
  // reach the host only through the user field.
  host.Attach(mEffect);
  Dispatch(effOpen);
  if (mEffect->numOutputs <= 0 || mEffect->numOutputs > kMaxOutputs || mEffect->numInputs < 0 ||
      mEffect->numInputs > kMaxOutputs) {
    // The text is built before effClose, after which the record may be gone.
    const std::string counts = std::to_string(mEffect->numInputs) + " inputs, " +
                               std::to_string(mEffect->numOutputs) + " outputs";
    // A constructor that throws never reaches the destructor, so the opened instance has to be
    // closed here; mLibrary still unloads by itself.
    Dispatch(effClose);
    mEffect = nullptr;
    throw HostError("plug-in '" + path + "' has no usable audio outputs (" + counts + ")");
  }
  // The rate travels in the float argument, the block size in the integer value.
  Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
  Dispatch(effSetBlockSize, 0, blockSize);
}

// The library member is destroyed after this body, so the plug-in's code is still loaded while it
// switches off and closes.
VstPlugin::~VstPlugin() {
  if (mEffect == nullptr) return;
  if (mRunning) Suspend();
  Dispatch(effClose);
}

intptr_t VstPlugin::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                             float opt) const {
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

// A request the plug-in ignores yields an empty string, because the buffer starts zeroed.
std::string VstPlugin::Text(int32_t opcode, int32_t index) const {
  char text[kTextBufferSize] = {};
  Dispatch(opcode, index, 0, text);
  text[kTextBufferSize - 1] = '\0';
  return text;
}

std::string VstPlugin::ParamName(int32_t index) const { return Text(effGetParamName, index); }
std::string VstPlugin::ParamLabel(int32_t index) const { return Text(effGetParamLabel, index); }
std::string VstPlugin::ParamDisplay(int32_t index) const { return Text(effGetParamDisplay, index); }

float VstPlugin::GetParam(int32_t index) const { return mEffect->getParameter(mEffect, index); }

void VstPlugin::SetParam(int32_t index, float normalized) {
  mEffect->setParameter(mEffect, index, normalized);
}

std::vector<std::string> VstPlugin::ProgramNames() {
  std::vector<std::string> names(static_cast<std::size_t>(std::max(mEffect->numPrograms, 0)));
  bool indexed = false;
  for (int32_t i = 0; i < mEffect->numPrograms; ++i) {
    char text[kTextBufferSize] = {};
    // One non-zero answer is enough to accept the whole indexed list, including names left empty.
    if (Dispatch(effGetProgramNameIndexed, i, 0, text) != 0) indexed = true;
    text[kTextBufferSize - 1] = '\0';
    names[static_cast<std::size_t>(i)] = text;
  }
  if (indexed || mEffect->numPrograms == 0) return names;
  // Reading names this way really switches programs: with three programs and 1 selected, the
  // plug-in is sent 0, 1, 2 and then 1 again.
  const int32_t current = CurrentProgram();
  for (int32_t i = 0; i < mEffect->numPrograms; ++i) {
    SetProgram(i);
    names[static_cast<std::size_t>(i)] = Text(effGetProgramName, 0);
  }
  SetProgram(current);
  return names;
}

int32_t VstPlugin::CurrentProgram() const { return static_cast<int32_t>(Dispatch(effGetProgram)); }

void VstPlugin::SetProgram(int32_t index) { Dispatch(effSetProgram, 0, index); }

std::vector<uint8_t> VstPlugin::GetChunk(ChunkScope scope) {
  if (!HasFlag(effFlagsProgramChunks)) {
    throw HostError("plug-in '" + Path() + "' does not store its state in chunks");
  }
  const bool program = scope == ChunkScope::kProgram;
  void* data = nullptr;
  // The index selects the scope: 1 for the current program, 0 for the bank.
  const intptr_t size = Dispatch(effGetChunk, program ? 1 : 0, 0, &data);
  if (size <= 0 || data == nullptr) {
    throw HostError("plug-in '" + Path() + "' gave no " + (program ? "program" : "bank") +
                    " chunk");
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The plug-in owns the memory behind data, so the bytes are copied before anything else is
  // called.
  return std::vector<uint8_t>(bytes, bytes + size);
}

void VstPlugin::SetChunk(ChunkScope scope, const std::vector<uint8_t>& data) {
  if (!HasFlag(effFlagsProgramChunks)) {
    throw HostError("plug-in '" + Path() + "' does not store its state in chunks");
  }
  const bool program = scope == ChunkScope::kProgram;
  // Many plug-ins answer 0 whether or not they took the data, so a 0 counts as a refusal
  // only when the state did not change (and was not already what the data holds).
  const std::vector<uint8_t> before = GetChunk(scope);
  // The interface passes the data as a mutable pointer; plug-ins copy it and do not write.
  void* bytes = const_cast<uint8_t*>(data.data());
  // The tests run left to right, so the second read happens only after a 0 answer to data that
  // differs. If the state was {1}, data is {2} and the state still reads {1}, the chunk was
  // refused.
  if (Dispatch(effSetChunk, program ? 1 : 0, static_cast<intptr_t>(data.size()), bytes) == 0 &&
      before != data && GetChunk(scope) == before) {
    throw HostError("plug-in '" + Path() + "' refused the " + (program ? "program" : "bank") +
                    " chunk");
  }
}

std::string VstPlugin::CurrentProgramName() const { return Text(effGetProgramName, 0); }

void VstPlugin::Resume() {
  Dispatch(effMainsChanged, 0, 1);
  // The destructor reads this flag to decide whether effMainsChanged (0) is still owed before
  // closing.
  mRunning = true;
}

void VstPlugin::Suspend() {
  Dispatch(effMainsChanged, 0, 0);
  mRunning = false;
}

}  // namespace zelk::render
