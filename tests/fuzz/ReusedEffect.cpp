#include "tests/fuzz/ReusedEffect.h"

#include "synth/SynthPlug.h"
#include "tests/support/MidiList.h"

namespace zelk {

namespace {

// Host buffers for program names: hosts provide at least this much.
constexpr std::size_t kNameBuffer = 256;
std::string ProgramName(const InProcessEffect& effect) {
  char name[kNameBuffer] = {};
  effect.Dispatch(effGetProgramName, 0, 0, name);
  name[kNameBuffer - 1] = 0;
  return name;
}

}  // namespace

ReusedEffect& ReusedEffect::Shared(audioMasterCallback host) {
  static ReusedEffect effect(host);
  return effect;
}

ReusedEffect::Calls ReusedEffect::DispatchCalls(int32_t opcode) {
  switch (opcode) {
    case effSetProgram:
      return kSwitches;
    case effString2Parameter:
      return kParameters;
    case effSetProgramName:
    case effGetChunk:  // a bank chunk holds the program's values, stored into its slot first
    case effSetChunk:
    case effCopyProgram:
    case effBeginSetProgram:
    case effEndSetProgram:
      return kPrograms;
    case effProcessEvents:
      return kEvents;
    case effSetSampleRate:
    case effSetBlockSize:
    case effSetBlockSizeAndSampleRate:
      return kRate;
    case effMainsChanged:
      return kMains;
    case effSetSpeakerArrangement:
      return kSpeakers;
    case effOpen:
    case effClose:
    case effGetProgram:
    case effGetProgramName:
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effGetVu:
    case effEditGetRect:
    case effEditIdle:
    case effIdentify:
    case effCanBeAutomated:
    case effGetNumProgramCategories:
    case effGetProgramNameIndexed:
    case effGetInputProperties:
    case effGetOutputProperties:
    case effGetPlugCategory:
    case effGetCurrentPosition:
    case effGetDestinationBuffer:
    case effGetEffectName:
    case effGetErrorText:
    case effGetVendorString:
    case effGetProductString:
    case effGetVendorVersion:
    case effCanDo:
    case effGetTailSize:
    case effIdle:
    case effGetIcon:
    case effGetParameterProperties:
    case effKeysRequired:
    case effGetVstVersion:
    case effGetMidiProgramName:
    case effGetCurrentMidiProgram:
    case effGetMidiProgramCategory:
    case effHasMidiProgramsChanged:
    case effGetMidiKeyName:
    case effGetSpeakerArrangement:
      return Calls{};
    default:
      return opcode >= 0 && opcode <= effGetSpeakerArrangement ? kSettings : Calls{};
  }
}

ReusedEffect::ReusedEffect(audioMasterCallback host) : mEffect(host) {
  mEffect.Dispatch(effOpen);
  mProgram = mEffect.Dispatch(effGetProgram);
  Settle(kSettings);
  // The factory bank keeps a few values outside their range until a restore limits them: the
  // bank as restored is the one Restore can compare with and return to.
  mEffect.SetChunk(mEffect.Chunk(true), true);
  mSlots.resize(static_cast<std::size_t>(mEffect.Effect()->numPrograms));
  for (std::size_t p = 0; p < mSlots.size(); ++p) {
    // Switching to an empty slot would fill it.
    char name[kNameBuffer] = {};
    if (!mEffect.Dispatch(effGetProgramNameIndexed, static_cast<int32_t>(p), 0, name)) continue;
    mEffect.Dispatch(effSetProgram, 0, static_cast<intptr_t>(p));
    mSlots[p] = {mEffect.Chunk(false), ProgramName(mEffect)};
  }
  mEffect.Dispatch(effSetProgram, 0, mProgram);
  mBank = mEffect.Chunk(true);
  mEffect.Dispatch(effMainsChanged, 0, 1);
}

void ReusedEffect::NoteDispatch(int32_t opcode, intptr_t value) {
  Touch(DispatchCalls(opcode));
  if (opcode == effSetProgram) NoteProgram(value);
}

void ReusedEffect::NoteMidi(uint8_t status, uint8_t data1) {
  if ((status & 0xF0) == 0xC0) NoteProgram(data1 & 0x7F);
}

void ReusedEffect::NoteProgram(intptr_t program) {
  Touch(kSwitches);
  if (program >= 0 && program < static_cast<intptr_t>(mSlots.size())) {
    mVisited.set(static_cast<std::size_t>(program));
  }
}

void ReusedEffect::NoteBank(const std::vector<uint8_t>& bank) {
  if (!ProgramsTouched() || bank != mBank) return;
  mTouched &= ~(kPrograms | kSwitches | kBank);
  if (mEffect.Dispatch(effGetProgram) != mProgram) mTouched |= kParameters;
}

InProcessEffect& ReusedEffect::Restore() {
  if (mTouched & kEvents) {
    // One frame applies what is still queued and empties the queue; the bend, which is no
    // parameter, is then centred, and applied by another.
    mEffect.Dispatch(effMainsChanged, 0, 1);
    RenderFrame();
    MidiList centre;
    centre.Add(0, 0xE0, 0x00, 0x40);
    mEffect.Dispatch(effProcessEvents, 0, 0, centre.Events());
    RenderFrame();
  }
  const unsigned setUp = mTouched & kSetUp;
  if (setUp) Settle(setUp);
  // Applying the program's values also silences the voices and puts every smoothed value where
  // the values say.
  if ((mTouched & kBank) || ((mTouched & kSwitches) && FilledASlot())) {
    RestoreBank();
  } else if (mTouched & kPrograms) {
    RestorePrograms();
  } else if (mTouched & (kParameters | kEvents | kSwitches)) {
    mEffect.Dispatch(effSetProgram, 0, mProgram);
  }
  if (setUp) mEffect.Dispatch(effMainsChanged, 0, 1);
  // The engine's random source is reachable only through the handle its tests use.
  mEffect.Plug().Engine().Random().Seed(kSeed);
  mTouched = 0;
  mVisited.reset();
  return mEffect;
}

void ReusedEffect::RenderFrame() {
  double left = 0.0, right = 0.0;
  double* outputs[2] = {&left, &right};
  mEffect.Effect()->processDoubleReplacing(mEffect.Effect(), nullptr, outputs, 1);
}

// Each of these calls resets processing: only those that put back what may have changed.
void ReusedEffect::Settle(unsigned calls) {
  mEffect.Dispatch(effMainsChanged, 0, 0);
  if (calls & (kSettings | kRate)) {
    mEffect.Dispatch(effSetSampleRate, 0, 0, nullptr, kSampleRate);
    mEffect.Dispatch(effSetBlockSize, 0, kBlockSize);
  }
  if (calls & (kSettings | kSpeakers)) {
    VstSpeakerArrangement in{}, out{};
    in.numChannels = mEffect.Effect()->numInputs;
    out.numChannels = mEffect.Effect()->numOutputs;
    mEffect.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&in), &out);
  }
}

bool ReusedEffect::FilledASlot() const {
  for (std::size_t p = 0; p < mSlots.size(); ++p) {
    if (mVisited.test(p) && mSlots[p].chunk.empty()) return true;
  }
  return false;
}

void ReusedEffect::RestorePrograms() {
  intptr_t current = mEffect.Dispatch(effGetProgram);
  NoteProgram(current);
  if (FilledASlot()) {
    RestoreBank();
    return;
  }
  // Each slot comes back through its program: its chunk and name, saved while current.
  for (std::size_t p = 0; p < mSlots.size(); ++p) {
    const intptr_t program = static_cast<intptr_t>(p);
    if (!mVisited.test(p) || program == mProgram) continue;
    if (program != current) mEffect.Dispatch(effSetProgram, 0, program);
    current = program;
    RestoreSlot(program);
  }
  if (current != mProgram) mEffect.Dispatch(effSetProgram, 0, mProgram);
  RestoreSlot(mProgram);
}

void ReusedEffect::RestoreBank() {
  if (mEffect.Dispatch(effGetProgram) != mProgram) mEffect.Dispatch(effSetProgram, 0, mProgram);
  mEffect.SetChunk(mBank, true);
}

void ReusedEffect::RestoreSlot(intptr_t program) {
  if (program < 0 || program >= static_cast<intptr_t>(mSlots.size())) return;
  Slot& slot = mSlots[static_cast<std::size_t>(program)];
  if (slot.chunk.empty()) return;
  mEffect.SetChunk(slot.chunk, false);
  if (ProgramName(mEffect) != slot.name) {
    mEffect.Dispatch(effSetProgramName, 0, 0, slot.name.data());
  }
}

}  // namespace zelk
