/*
 * Turns a fuzz input into host calls on one plug-in instance and checks what they give back. Run
 * reads the host's identity, restores the instance, then lets each op byte choose a method that
 * reads its own fields from the shared cursor mIn, so a change to one read shifts everything after
 * it. Calls that may change the instance are noted in mReused, because Restore undoes only what
 * was noted. The first failure ends the loop and becomes the result; an input without one goes on
 * to FinalChecks.
 */
#include "tests/fuzz/HostCallSession.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "tests/fuzz/ChunkRoundTrip.h"
#include "tests/fuzz/HostBufferChecks.h"
#include "tests/fuzz/HostCallOp.h"

namespace zelk {

namespace {

// Host buffers for texts the plug-in writes: hosts provide at least this much.
constexpr std::size_t kTextBuffer = 256;
// Scratch a host passes for opcodes whose pointer the plug-in does not use.
constexpr std::size_t kScratchBuffer = 1024;

// The search stays within the buffer, where strlen would run past a text that lacks its zero.
bool HasTerminator(const char* text, std::size_t size) {
  return std::memchr(text, 0, size) != nullptr;
}

// Calls whose handling resets processing or applies every parameter value.
bool Resets(int32_t opcode, intptr_t value) {
  switch (opcode) {
    case effOpen:
    case effSetProgram:
    case effSetSampleRate:
    case effSetBlockSize:
    case effSetChunk:
      return true;
    // Only switching off counts as a reset; any other value switches on.
    case effMainsChanged:
      return value == 0;
    default:
      return false;
  }
}

// A host's buffer of exactly `n` samples, so that a write past its end is one past the
// allocation.
template <typename Sample>
std::unique_ptr<Sample[]> Filled(std::size_t n, Sample value) {
  std::unique_ptr<Sample[]> samples(new Sample[n]);
  std::fill(samples.get(), samples.get() + n, value);
  return samples;
}

bool WritesText(int32_t opcode) {
  switch (opcode) {
    case effGetProgramName:
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effGetProgramNameIndexed:
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString:
    case effVendorSpecific:
      return true;
    default:
      return false;
  }
}

}  // namespace

// mIn moves through the input, while mData and mSize keep the whole of it for
// BankRoundTripSampled. The bytes are not copied, so they must outlive the session.
HostCallSession::HostCallSession(const uint8_t* data, std::size_t size)
    : mIn(data, size), mData(data), mSize(size) {}

// Keeps the first message, since later problems may only follow from it.
void HostCallSession::Fail(const std::string& what) {
  if (mFailure.empty()) mFailure = what;
}

std::string HostCallSession::Run() {
  mHost.productName = mIn.Text(255);
  mHost.vendorVersion = static_cast<intptr_t>(mIn.AnyWide());
  mReused = &ReusedEffect::Shared(mHost.Callback());
  mEffect = &mReused->Restore();
  // Ends at the op limit, at the end of the input or at the first failure. An op cut short by the
  // end still runs, with zeros for its missing fields.
  for (int op = 0; op < kMaxOps && !mIn.Empty() && mFailure.empty(); ++op) {
    // The modulo makes every byte a valid op: with eight ops, 0x0B becomes 3, kProcess.
    switch (static_cast<HostCallOp>(mIn.Byte() % static_cast<uint8_t>(HostCallOp::kCount))) {
      case HostCallOp::kDispatch:
        Dispatch();
        break;
      case HostCallOp::kSetParameter:
        SetParameter();
        break;
      case HostCallOp::kGetParameter:
        GetParameter();
        break;
      case HostCallOp::kProcess:
        Process();
        break;
      case HostCallOp::kEvents:
        ProcessEvents(false);
        break;
      case HostCallOp::kHostTime:
        HostTime();
        break;
      case HostCallOp::kReopen:
        if (TakeReopening()) Reopen();
        break;
      case HostCallOp::kChunkRoundTrip:
        if (TakeRoundTrip()) ChunkRoundTrips();
        break;
      // Cannot come out of the modulo; it is here to complete the switch.
      case HostCallOp::kCount:
        break;
    }
    if (mHost.MalformedLists() > 0) Fail("the plug-in sent the host a malformed event list");
  }
  if (mFailure.empty()) FinalChecks();
  return mFailure;
}

// Decodes the common fields, then gives each opcode the kind of pointer it expects. Those objects
// are heap allocations of their own, so that AddressSanitizer can see an access beyond them.
void HostCallSession::Dispatch() {
  const uint8_t opcodeByte = mIn.Byte();
  const int32_t opcode = opcodeByte < 0x80 ? opcodeByte : mIn.AnyInt();
  const int32_t index = mIn.AnyInt();
  intptr_t value = static_cast<intptr_t>(mIn.AnyWide());
  const float opt = mIn.AnyFloat();
  const bool nullPointers = mIn.Byte() & 1;
  if (Resets(opcode, value) && !TakeReset()) {
    // A refused call is left out, but its chunk must still be read, with the same limit as below,
    // or its bytes would be decoded as ops.
    if (opcode == effSetChunk) mIn.Bytes(65535);
    return;
  }
  mReused->NoteDispatch(opcode, value);
  AEffect* effect = mEffect->Effect();
  auto call = [&](intptr_t v, void* ptr) {
    return effect->dispatcher(effect, opcode, index, v, ptr, opt);
  };

  switch (opcode) {
    case effClose:
      if (TakeReopening()) Reopen();
      return;
    case effEditOpen:
      // Needs a parent window of a running window system, which a fuzz run has not.
      return;
    case effSetBlockSize:
      // The scratch buffers follow the announced size; sizes a host could not provide are
      // memory exhaustion, not a fault.
      if (value > kMaxBlockSize || value < -kMaxBlockSize) value %= kMaxBlockSize + 1;
      // The remainder keeps its sign, so zero and negative sizes still get through, and
      // kMaxBlockSize + 1 becomes 0.
      call(value, nullptr);
      return;
    case effSetProgramName:
    case effCanDo: {
      const std::string text = mIn.Text(300);
      std::vector<char> buffer(text.begin(), text.end());
      // The text may contain zeros, so the plug-in can see a shorter one; this last zero makes
      // sure that it ends.
      buffer.push_back(0);
      call(value, nullPointers ? nullptr : buffer.data());
      return;
    }
    case effGetChunk: {
      // With a null pointer the slot stays null, so only a size of 0 passes the checks. Otherwise
      // all the bytes promised must be readable.
      auto slot = std::make_unique<void*>(nullptr);
      const intptr_t size = call(value, nullPointers ? nullptr : slot.get());
      if (size < 0) Fail("effGetChunk gave a negative size");
      if (size > 0 && !*slot) Fail("effGetChunk gave a size and no data");
      if (size > 0 && *slot) TouchBytes(*slot, size);
      return;
    }
    case effSetChunk: {
      const std::vector<uint8_t> bytes = mIn.Bytes(65535);
      // The copy has the chunk's exact size, so reading too far leaves the allocation. An empty
      // chunk still gets one byte behind its pointer.
      auto copy = std::make_unique<uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
      if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
      // A null pointer goes with the decoded value as its size, so the plug-in may be promised
      // data that is not there.
      const intptr_t result = nullPointers ? call(value, nullptr)
                                           : call(static_cast<intptr_t>(bytes.size()), copy.get());
      if (result != 0 && result != 1) Fail("effSetChunk gave neither 0 nor 1");
      // An accepted bank can replace every program, so Restore has to know of it.
      if (result == 1 && index == 0) mReused->Touch(ReusedEffect::kBank);
      return;
    }
    case effProcessEvents:
      ProcessEvents(nullPointers);
      return;
    case effEditGetRect: {
      auto slot = std::make_unique<ERect*>(nullptr);
      if (call(value, nullPointers ? nullptr : slot.get()) == 1 && *slot)
        TouchBytes(*slot, sizeof(ERect));
      return;
    }
    case effGetInputProperties:
    case effGetOutputProperties: {
      // make_unique zeroes the struct, so the check fails only if the plug-in filled the whole
      // label without a zero.
      auto pin = std::make_unique<VstPinProperties>();
      call(value, nullPointers ? nullptr : pin.get());
      if (!HasTerminator(pin->label, sizeof pin->label)) Fail("a pin label without terminator");
      return;
    }
    case effSetSpeakerArrangement: {
      auto in = std::make_unique<VstSpeakerArrangement>();
      auto out = std::make_unique<VstSpeakerArrangement>();
      in->type = mIn.AnyInt();
      in->numChannels = mIn.AnyInt();
      out->type = mIn.AnyInt();
      out->numChannels = mIn.AnyInt();
      const uint8_t which = mIn.Byte();
      VstSpeakerArrangement* inPtr = which & 1 ? nullptr : in.get();
      VstSpeakerArrangement* outPtr = which & 2 ? nullptr : out.get();
      // The input arrangement travels as an integer in the value argument and the output one in
      // the pointer; either can be null by itself.
      call(reinterpret_cast<intptr_t>(inPtr), outPtr);
      // Process checks this many outputs. A count of 8 becomes 2 and -1 becomes 0, as there are
      // only two buffers.
      if (outPtr) mConnectedOutputs = std::clamp(outPtr->numChannels, 0, 2);
      return;
    }
    case effGetSpeakerArrangement: {
      auto inSlot = std::make_unique<VstSpeakerArrangement*>(nullptr);
      auto outSlot = std::make_unique<VstSpeakerArrangement*>(nullptr);
      call(nullPointers ? 0 : reinterpret_cast<intptr_t>(inSlot.get()),
           nullPointers ? nullptr : outSlot.get());
      for (VstSpeakerArrangement* arrangement : {*inSlot, *outSlot}) {
        if (arrangement) TouchBytes(arrangement, sizeof *arrangement);
      }
      return;
    }
    case effGetMidiKeyName: {
      auto key = std::make_unique<MidiKeyName>();
      key->thisProgramIndex = index;
      key->thisKeyNumber = static_cast<int32_t>(value);
      call(0, nullPointers ? nullptr : key.get());
      if (!HasTerminator(key->keyName, sizeof key->keyName)) Fail("a key name without terminator");
      return;
    }
    default:
      break;
  }
  if (WritesText(opcode)) {
    auto text = std::make_unique<char[]>(kTextBuffer);
    std::memset(text.get(), 0, kTextBuffer);
    call(value, nullPointers ? nullptr : text.get());
    if (!HasTerminator(text.get(), kTextBuffer))
      Fail("opcode " + std::to_string(opcode) + " wrote a text without terminator");
    return;
  }
  auto scratch = std::make_unique<uint8_t[]>(kScratchBuffer);
  std::memset(scratch.get(), 0, kScratchBuffer);
  call(value, nullPointers ? nullptr : scratch.get());
}

void HostCallSession::SetParameter() {
  const uint8_t indexByte = mIn.Byte();
  // Bytes below 0xF0 reach 0 to 63, which covers the 58 parameters and a few indices just past
  // them; 100 gives 36.
  const int32_t index = indexByte < 0xF0 ? indexByte % 64 : mIn.AnyInt();
  const float value = mIn.AnyFloat();
  mReused->Touch(ReusedEffect::kParameters);
  AEffect* effect = mEffect->Effect();
  effect->setParameter(effect, index, value);
  const float back = effect->getParameter(effect, index);
  // Written as a negation so that NaN, which fails both comparisons, is caught too. Indices
  // without a parameter must also read back within the range.
  if (!(back >= 0.0f && back <= 1.0f)) {
    Fail("parameter " + std::to_string(index) + " reads back outside 0..1 after setParameter");
  }
}

void HostCallSession::GetParameter() {
  const int32_t index = mIn.AnyInt();
  AEffect* effect = mEffect->Effect();
  const float value = effect->getParameter(effect, index);
  if (!(value >= 0.0f && value <= 1.0f))
    Fail("getParameter(" + std::to_string(index) + ") outside 0..1");
}

void HostCallSession::Process() {
  const int mode = mIn.Byte() % 3;
  // The modulo allows 0 to kMaxFrames, and mFramesLeft limits the sum over the whole input. Once
  // that is used up, calls still go out with 0 frames.
  const int frames = static_cast<int>(std::min<int64_t>(mIn.U16() % (kMaxFrames + 1), mFramesLeft));
  mFramesLeft -= frames;
  AEffect* effect = mEffect->Effect();
  const std::size_t n = static_cast<std::size_t>(std::max(frames, 1));
  // Replacing calls must write every sample of a connected output: NaN marks the unwritten.
  if (mode == 2) {
    const std::unique_ptr<double[]> left = Filled(n, std::nan("")), right = Filled(n, std::nan(""));
    double* outputs[2] = {left.get(), right.get()};
    effect->processDoubleReplacing(effect, nullptr, outputs, frames);
    // Both buffers are always passed, but a disconnected one may be left unwritten, so its NaN is
    // no failure.
    for (int c = 0; c < mConnectedOutputs; ++c) {
      if (!SamplesInBounds(outputs[c], frames)) Fail("double output out of bounds or unwritten");
    }
  } else {
    // Accumulating adds to what the buffer holds, so it must start from silence; NaN would stay
    // NaN.
    const float fill = mode == 0 ? 0.0f : std::nanf("");
    const std::unique_ptr<float[]> left = Filled(n, fill), right = Filled(n, fill);
    float* outputs[2] = {left.get(), right.get()};
    (mode == 0 ? effect->process : effect->processReplacing)(effect, nullptr, outputs, frames);
    for (int c = 0; c < mConnectedOutputs; ++c) {
      if (!SamplesInBounds(outputs[c], frames)) Fail("float output out of bounds or unwritten");
    }
  }
  // Moves on only after the block, so the next call sees the position that follows it. A frozen
  // position stays as it is.
  if (mAdvanceTime && std::isfinite(mHost.time.samplePos)) mHost.time.samplePos += frames;
}

// The events are read even when the list is passed as null, so the cursor ends in the same place
// either way.
void HostCallSession::ProcessEvents(bool nullList) {
  const int count = mIn.Byte() % 33;
  std::vector<std::unique_ptr<VstEvent>> events;
  events.reserve(static_cast<std::size_t>(count));
  // A list with room for exactly its pointers, as hosts allocate it.
  const std::size_t listSize =
      std::max(sizeof(VstEvents), offsetof(VstEvents, events) + count * sizeof(VstEvent*));
  auto storage = std::make_unique<uint8_t[]>(listSize);
  std::memset(storage.get(), 0, listSize);
  auto* list = reinterpret_cast<VstEvents*>(storage.get());
  list->numEvents = count;
  for (int i = 0; i < count; ++i) {
    const uint8_t kind = mIn.Byte();
    // The entry stays zeroed, which is the null pointer wanted, and still counts in numEvents.
    if (kind == kNullEvent) continue;
    auto event = std::make_unique<VstEvent>();
    if (kind < kOtherEvent) {
      // The MIDI layout is laid over a VstEvent allocation, so it must not be larger than that.
      auto* midi = reinterpret_cast<VstMidiEvent*>(event.get());
      midi->type = kVstMidiType;
      midi->byteSize = sizeof(VstMidiEvent);
      midi->deltaFrames = mIn.AnyInt();
      // The low byte is the status: 0x00643C90 gives 0x90, 60, 100 and 0.
      const uint32_t bytes = static_cast<uint32_t>(mIn.I32());
      for (int b = 0; b < 4; ++b) midi->midiData[b] = static_cast<char>(bytes >> (8 * b));
      mReused->NoteMidi(static_cast<uint8_t>(bytes), static_cast<uint8_t>(bytes >> 8));
    } else {
      event->type = mIn.AnyInt();
      // An event typed as MIDI here would reach the plug-in without NoteMidi hearing of it, so it
      // becomes a SysEx type.
      if (event->type == kVstMidiType) event->type = kVstSysExType;
      event->byteSize = sizeof(VstEvent);
      event->deltaFrames = mIn.AnyInt();
    }
    // Copies the pointer straight out of the unique_ptr, which relies on one with the default
    // deleter being laid out as a bare pointer.
    std::memcpy(
        reinterpret_cast<uint8_t*>(list) + offsetof(VstEvents, events) + i * sizeof(VstEvent*),
        &event, sizeof(VstEvent*));
    // The vector owns the events until the call has returned. Moving the unique_ptr does not move
    // the event, so the address in the list holds.
    events.push_back(std::move(event));
  }
  mReused->Touch(ReusedEffect::kEvents);
  const intptr_t result = mEffect->Dispatch(effProcessEvents, 0, 0, nullList ? nullptr : list);
  // A null list must give 0 and any other 1, even one that is empty or holds null entries.
  if (result != (nullList ? 0 : 1)) Fail("effProcessEvents gave an unexpected result");
}

// The values are stored as decoded, so NaN tempos and zero denominators are possible, and they
// hold until the next such op.
void HostCallSession::HostTime() {
  mHost.time.samplePos = mIn.AnyDouble();
  mHost.time.tempo = mIn.AnyDouble();
  mHost.time.flags = mIn.AnyInt();
  mHost.time.timeSigNumerator = mIn.AnyInt();
  mHost.time.timeSigDenominator = mIn.AnyInt();
  const uint8_t flags = mIn.Byte();
  mHost.timeAvailable = !(flags & 1);
  mAdvanceTime = !(flags & 2);
}

// A new instance is the restored one: the same state, without building another editor. What
// the calls so far may have changed is noted, and that is all Restore needs to undo.
void HostCallSession::Reopen() {
  mReused->Restore();
  // The restored instance has both outputs connected again, so Process must go back to checking
  // both.
  mConnectedOutputs = 2;
}

// Without a program or chunk call the bank differs from the restored one only in the program's
// slot, which saving the bank fills with the values set since, and they take the same way
// through a bank as through a program chunk. The bank's round trip is left to a sample of the
// inputs that may have changed more (BankRoundTripSampled).
void HostCallSession::ChunkRoundTrips() {
  const bool bank = mReused->ProgramsTouched() && BankRoundTripSampled(mData, mSize);
  // The round trip saves chunks from this instance without passing through Dispatch, so the call
  // is noted by hand.
  mReused->Touch(ReusedEffect::DispatchCalls(effGetChunk));
  const std::string problem = bank ? CheckChunkRoundTrips(*mEffect, mHost.Callback())
                                   : CheckProgramRoundTrip(*mEffect, mHost.Callback());
  if (!problem.empty()) Fail(problem);
}

void HostCallSession::FinalChecks() {
  AEffect* effect = mEffect->Effect();
  // A changed parameter count is a failure, which also keeps the loop below from running with it.
  if (effect->numParams != 58 || effect->magic != kEffectMagic) Fail("the AEffect record changed");
  auto text = std::make_unique<char[]>(kTextBuffer);
  for (int i = 0; i < effect->numParams && mFailure.empty(); ++i) {
    const float value = effect->getParameter(effect, i);
    if (!(value >= 0.0f && value <= 1.0f)) Fail("parameter " + std::to_string(i) + " outside 0..1");
    std::memset(text.get(), 0, kTextBuffer);
    mEffect->Dispatch(effGetParamDisplay, i, 0, text.get());
    if (!HasTerminator(text.get(), kTextBuffer)) Fail("a parameter display without terminator");
  }
}

// The session and its host last for this one input; the instance comes from ReusedEffect::Shared,
// and Run restores it before the first op.
std::string RunHostCallInput(const uint8_t* data, std::size_t size) {
  return HostCallSession(data, size).Run();
}

}  // namespace zelk
