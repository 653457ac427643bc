/*
 * Runs the synthesizer block by block between the host's LV2 ports and the engine. Run reads
 * changed control ports, then the events in sequence order, renders the audio, and last writes the
 * MIDI and notify sequences from what the engine queued or marked meanwhile through SendMidiEvent
 * and the Show methods. Each shown value keeps its latest state and a due mark, so a full notify
 * buffer only delays it. Run, Activate and RestoreHostState take the instance lock, and the
 * private helpers rely on Run holding it.
 */
#include "lv2/Lv2Plug.h"

#include <algorithm>
#include <cmath>

#include "synth/IndicatorLights.h"
#include "synth/PlugSetup.h"
#include "synth/ProgramState.h"
#include "synth/SynthIdentity.h"

using zelk::platform::ILockGuard;
using zelk::platform::IMidiEvent;
using zelk::plug::HeapBuffer;
using zelk::plug::IParamDef;
using zelk::plug::IPlugBase;
using zelk::plug::IStateBlob;
using zelk::synth::DefineParamsFromTable;
using zelk::synth::FillFactoryBank;

namespace zelk::lv2 {

namespace {

// The number of data bytes that follow a channel message's status byte.
int DataBytes(uint8_t status) {
  // The upper four bits name the message and the lower four its channel: 0xC5 gives 12, a program
  // change, so one byte follows, while 0x93 gives 9, a note-on, so two do.
  const int kind = status >> 4;
  return kind == IMidiEvent::kProgramChange || kind == IMidiEvent::kChannelAftertouch ? 1 : 2;
}

// What a port value sets its parameter to: within the range, whole for the switches and modes.
double PortValue(const IParamDef& param, float v) {
  // A mode ranging from 0 to 3 turns 2.6 into 3, and 7 into 3 as well. NaN passes through
  // unchanged, which WriteNotify meets for ports not read yet.
  const double whole = param.GetKind() == IParamDef::kDouble ? v : std::round(v);
  return std::clamp(whole, param.Min(), param.Max());
}

// Brings an event time into the block: with 512 frames, 600 becomes 511 and -3 becomes 0. An empty
// block gives 0 before frames - 1 can wrap to the largest unsigned value.
int FrameIn(int64_t time, uint32_t frames) {
  if (frames == 0 || time < 0) return 0;
  return static_cast<int>(std::min<int64_t>(time, frames - 1));
}

}  // namespace

Lv2Plug::Lv2Plug(double sampleRate, int maxBlockFrames, const LV2_URID_Map& map)
    : IPlugBase(kParamCount, "0-2", synth::kProgramSlots, "Zelk", "", synth::kVendorName,
                synth::kVendorVersion, synth::kUniqueID, synth::kVendorID, 0, true, true, true),
      mUrids(map) {
  // The parameters must exist before the bank is filled, and the bank before its start-up program
  // can be loaded by name.
  DefineParamsFromTable(*this);
  FillFactoryBank(*this);
  LoadPresetByName(synth::kStartPreset);
  ConnectOutputs(0, 2, true);
  lv2_atom_forge_init(&mMidiForge, const_cast<LV2_URID_Map*>(&map));
  lv2_atom_forge_init(&mNotifyForge, const_cast<LV2_URID_Map*>(&map));
  // NaN equals nothing, itself included, so the first run takes every connected port as changed,
  // the first notify finds every parameter unsent, and no port value passes for an echo.
  mLastPortValue.fill(std::nanf(""));
  mSentValue.fill(std::nan(""));
  mPortDueIn.fill(-1);
  mPortEcho.fill(std::nanf(""));
  SetSampleRate(sampleRate);
  SetBlockFrames(maxBlockFrames);
  ResetProcessing();
}

void Lv2Plug::ConnectPort(uint32_t port, void* data) {
  if (port < kPortEventsIn) {
    mParamPorts[port] = static_cast<const float*>(data);
    return;
  }
  switch (port) {
    case kPortEventsIn:
      mEventsIn = static_cast<const LV2_Atom_Sequence*>(data);
      break;
    case kPortMidiOut:
      mMidiOut = static_cast<LV2_Atom_Sequence*>(data);
      break;
    case kPortNotify:
      mNotify = static_cast<LV2_Atom_Sequence*>(data);
      break;
    case kPortLeft:
    case kPortRight:
      mAudio[port - kPortLeft] = static_cast<float*>(data);
      break;
    default:
      break;
  }
}

void Lv2Plug::Activate() {
  ILockGuard guard(InstanceLock());
  ResetProcessing();
}

void Lv2Plug::Run(uint32_t frames) {
  ILockGuard guard(InstanceLock());
  PrepareOutput(mMidiForge, mMidiFrame, mMidiOut);
  PrepareOutput(mNotifyForge, mNotifyFrame, mNotify);
  mMidiOutCount = 0;
  ReadPorts();
  ReadEvents(frames);
  if (frames > 0) {
    ProcessBuffers(HostBuffers::kFloat, nullptr, reinterpret_cast<void**>(mAudio),
                   static_cast<int>(std::min<uint32_t>(frames, 1u << 30)), false);
  }
  WriteMidiOut(frames);
  WriteNotify(frames);
  if (mMidiForge.buf) lv2_atom_forge_pop(&mMidiForge, &mMidiFrame);
  if (mNotifyForge.buf) lv2_atom_forge_pop(&mNotifyForge, &mNotifyFrame);
  // A position inside this block already gives the next block's start, so it replaces the usual
  // advance. Otherwise 512 frames at speed 1 move the position by 512, and at speed 0 it stays.
  if (mNextPending) {
    mPosition = mNextPosition;
    mTempo = mNextTempo;
    mNextPending = false;
  } else if (mSpeed != 0.0) {
    mPosition += std::llround(frames * mSpeed);
  }
}

void Lv2Plug::PrepareOutput(LV2_Atom_Forge& forge, LV2_Atom_Forge_Frame& frame,
                            LV2_Atom_Sequence* port) {
  // On entry an output port's atom size is the room the host offers; the new sequence head
  // overwrites it, so it is read first. With less than 8 bytes of body the head would not fit, and
  // the forge gets no buffer, which makes later writes fail.
  if (!port || port->atom.size < sizeof(LV2_Atom_Sequence_Body)) {
    lv2_atom_forge_set_buffer(&forge, nullptr, 0);
    return;
  }
  lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(port),
                            sizeof(LV2_Atom) + port->atom.size);
  lv2_atom_forge_sequence_head(&forge, &frame, 0);
}

// A port value the parameter already holds at port precision leaves its exact value alone, and
// the echo of a value handed to the host is taken as it stands: the engine may have moved on.
void Lv2Plug::ReadPorts() {
  for (int i = 0; i < kParamCount; ++i) {
    if (!mParamPorts[i]) continue;
    const float v = *mParamPorts[i];
    if (v == mLastPortValue[i]) continue;
    mLastPortValue[i] = v;
    const bool echo = v == mPortEcho[i];
    // The expected echo is dropped at any change of the port, matched or not, so an old one cannot
    // swallow a later host move.
    mPortEcho[i] = std::nanf("");
    // The value is already recorded as last seen, so a value skipped here is not applied at the
    // next run either unless the port changes again.
    if (mAdoptPorts || echo || !std::isfinite(v)) continue;
    IParamDef* param = ParamAt(i);
    if (static_cast<float>(param->Value()) == v) continue;
    param->SetValueLimited(PortValue(*param, v));
    ParamChanged(i);
  }
  mAdoptPorts = false;
}

// Events whose header or body would reach past the sequence end the reading.
void Lv2Plug::ReadEvents(uint32_t frames) {
  if (!mEventsIn || mEventsIn->atom.size < sizeof(LV2_Atom_Sequence_Body)) return;
  const auto* at = reinterpret_cast<const uint8_t*>(&mEventsIn->body + 1);
  const auto* end = reinterpret_cast<const uint8_t*>(&mEventsIn->body) + mEventsIn->atom.size;
  while (at + sizeof(LV2_Atom_Event) <= end) {
    const auto* event = reinterpret_cast<const LV2_Atom_Event*>(at);
    if (event->body.size > static_cast<uint32_t>(end - at) - sizeof(LV2_Atom_Event)) break;
    const int64_t time = event->time.frames;
    if (event->body.type == mUrids.midiEvent) {
      HandleMidiAtom(event->body, time, frames);
    } else {
      HandleMessage(Lv2Message::Read(mUrids, event->body), time, frames);
    }
    // Events start on 8-byte boundaries: a three-byte MIDI message takes 16 + 3 = 19 bytes, and
    // the next event begins 24 bytes on.
    at += lv2_atom_pad_size(sizeof(LV2_Atom_Event) + event->body.size);
  }
}

// Short channel messages only, as the VST 2.4 plug-in receives them; system messages and
// running-status fragments are dropped.
void Lv2Plug::HandleMidiAtom(const LV2_Atom& atom, int64_t time, uint32_t frames) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&atom + 1);
  if (atom.size < 1 || bytes[0] < 0x80 || bytes[0] >= 0xF0) return;
  if (atom.size < 1u + DataBytes(bytes[0])) return;
  IMidiEvent event;
  event.offset = FrameIn(time, frames);
  event.status = bytes[0];
  event.data1 = bytes[1] & 0x7F;
  event.data2 = DataBytes(bytes[0]) > 1 ? bytes[2] & 0x7F : 0;
  HandleMidiEvent(event);
}

void Lv2Plug::HandleMessage(const Lv2Message& m, int64_t time, uint32_t frames) {
  engine::SynthEngine& engine = mBinding.Engine();
  switch (m.kind) {
    case Lv2Message::Kind::kKey:
      engine.PlayGuiKey(m.note, m.velocity);
      break;
    case Lv2Message::Kind::kBend:
      engine.GuiPitchBend(m.value);
      break;
    case Lv2Message::Kind::kPanic:
      engine.AllNotesOff(true);
      break;
    case Lv2Message::Kind::kUiOn:
      ResendAll();
      break;
    case Lv2Message::Kind::kPosition: {
      // The engine reads the transport once per block: a position within the block is where
      // the next block starts.
      const int at = FrameIn(time, frames);
      if (m.hasSpeed) mSpeed = m.speed;
      if (m.hasSignature) {
        mBeatsPerBar = m.beatsPerBar;
        mBeatUnit = m.beatUnit;
      }
      // A tempo left out keeps the one an earlier position in this block announced, else the
      // current one.
      const double tempo = m.hasTempo ? m.tempo : (mNextPending ? mNextTempo : mTempo);
      const int64_t frame = m.hasFrame ? m.frame : mPosition + at;
      if (at == 0) {
        mPosition = frame;
        mTempo = tempo;
      } else {
        mNextPending = true;
        // The frames after the position are still to play: in a block of 512, frame 10000 given at
        // offset 100 with speed 1 makes the next block start at 10412.
        mNextPosition = frame + std::llround((frames - at) * mSpeed);
        mNextTempo = tempo;
      }
      break;
    }
    default:
      break;
  }
}

void Lv2Plug::WriteMidiOut(uint32_t frames) {
  // Through events come at their input times, the keyboard's at the block's start: the
  // sequence must be in time order. An insertion sort keeps equal times in sending order and
  // allocates nothing.
  for (int i = 1; i < mMidiOutCount; ++i) {
    const IMidiEvent e = mMidiOutEvents[i];
    int j = i;
    for (; j > 0 && mMidiOutEvents[j - 1].offset > e.offset; --j)
      mMidiOutEvents[j] = mMidiOutEvents[j - 1];
    mMidiOutEvents[j] = e;
  }
  for (int i = 0; i < mMidiOutCount; ++i) {
    const IMidiEvent& e = mMidiOutEvents[i];
    const uint8_t bytes[3] = {e.status, e.data1, e.data2};
    const uint32_t size = 1 + DataBytes(e.status);
    // A write that does not fit ends the loop, and so does an absent buffer. Events left over are
    // dropped, as the next run clears the queue.
    if (!lv2_atom_forge_frame_time(&mMidiForge, FrameIn(e.offset, frames)) ||
        !lv2_atom_forge_atom(&mMidiForge, size, mUrids.midiEvent) ||
        !lv2_atom_forge_write(&mMidiForge, bytes, size)) {
      break;
    }
  }
}

void Lv2Plug::WriteNotify(uint32_t frames) {
  if (!mNotifyForge.buf) return;
  Lv2MessageWriter writer(mUrids, mNotifyForge);
  // A message that does not fit stays due and goes with a later block.
  auto send = [this](const auto& write) {
    return lv2_atom_forge_frame_time(&mNotifyForge, 0) && write();
  };
  const auto settle = static_cast<int64_t>(SampleRate() * kPortSettleSeconds);
  for (int i = 0; i < kParamCount; ++i) {
    const IParamDef& param = *ParamAt(i);
    const double v = param.Value();
    // Compared as floats and through PortValue, since the port can hold no more: a switch port at
    // 0.9 already stands for 1. A port not read yet is NaN and counts as behind.
    const bool behind =
        static_cast<float>(v) != static_cast<float>(PortValue(param, mLastPortValue[i]));
    if (v != mSentValue[i]) {
      if (!send([&] { return writer.Param(i, v, false); })) return;
      mSentValue[i] = v;
      // Each new move restarts the wait. At 48000 Hz it is 4800 frames: with blocks of 512, nine
      // blocks leave 192, and the tenth after the move sends the request.
      mPortDueIn[i] = behind ? settle : -1;
    } else if (mPortDueIn[i] >= 0) {
      if (!behind) {
        mPortDueIn[i] = -1;
      } else if (mPortDueIn[i] > frames) {
        mPortDueIn[i] -= frames;
      } else {
        if (!send([&] { return writer.Param(i, v, true); })) return;
        mPortDueIn[i] = -1;
        mPortEcho[i] = static_cast<float>(v);
      }
    }
  }
  for (int note = 0; note < 128; ++note) {
    if (!mKeyDirty[note]) continue;
    if (!send([&] { return writer.KeyState(note, mKeyOn[note]); })) return;
    mKeyDirty[note] = false;
  }
  for (int pitch = 0; pitch < 2; ++pitch) {
    if (!mWheelDirty[pitch]) continue;
    if (!send([&] { return writer.Wheel(mWheel[pitch], pitch != 0); })) return;
    mWheelDirty[pitch] = false;
  }
  if (mCableDirty) {
    if (!send([&] { return writer.Cable(mCable); })) return;
    mCableDirty = false;
  }
  if (mLevelsDirty) {
    if (!send([&] { return writer.Lights(mLevels); })) return;
    mLevelsDirty = false;
  }
}

void Lv2Plug::ResendAll() {
  // NaN differs from any value, so each parameter goes out again even if unchanged. Released keys
  // are marked as well as held ones, so the editor receives the state of all 128.
  mSentValue.fill(std::nan(""));
  mKeyDirty.fill(true);
  mWheelDirty[0] = mWheelDirty[1] = true;
  mCableDirty = true;
  mLevelsDirty = true;
}

bool Lv2Plug::SaveHostState(IStateBlob& chunk) { return SaveChunk(chunk, false); }

bool Lv2Plug::RestoreHostState(const void* data, uint32_t size) {
  if (!data || size > static_cast<uint32_t>(HeapBuffer::kMaxSize)) return false;
  IStateBlob chunk;
  if (!chunk.Assign(data, static_cast<int>(size))) return false;
  // The load and the flag share one lock: a run between them could apply changed port values over
  // the restored program.
  ILockGuard guard(InstanceLock());
  if (LoadChunk(chunk, false) < 0) return false;
  mAdoptPorts = true;
  return true;
}

void Lv2Plug::ResetProcessing() { mBinding.ResetProcessing(); }

void Lv2Plug::ParamChanged(int paramIndex) { mBinding.ParamChanged(paramIndex); }

void Lv2Plug::RenderBlock(double**, double** outputs, int frames) {
  mBinding.RenderBlock(outputs, frames);
}

void Lv2Plug::HandleMidiEvent(const IMidiEvent& event) { mBinding.HandleMidiEvent(event); }

bool Lv2Plug::SaveState(IStateBlob& blob) { return synth::ProgramState::Save(*this, blob); }

int Lv2Plug::LoadState(const IStateBlob& blob, int pos) {
  return synth::ProgramState::Load(*this, blob, pos);
}

void Lv2Plug::HostTimeSignature(int* numerator, int* denominator) {
  if (numerator) *numerator = mBeatsPerBar;
  if (denominator) *denominator = mBeatUnit;
}

bool Lv2Plug::SendMidiEvent(const IMidiEvent& event) {
  // The queue has a fixed size and is emptied by each run, so an event past 512 in a block is
  // refused without allocating.
  if (mMidiOutCount == kMaxMidiOut) return false;
  mMidiOutEvents[mMidiOutCount++] = event;
  return true;
}

bool Lv2Plug::SendMidiEvents(const IMidiEvent* events, int count) {
  bool all = true;
  // The call stands before "&& all" so that every event is still tried after one is refused.
  for (int i = 0; i < count; ++i) all = SendMidiEvent(events[i]) && all;
  return all;
}

void Lv2Plug::ShowKeyState(int key, bool on) {
  if (key < 0 || key >= 128) return;
  mKeyOn[key] = on;
  mKeyDirty[key] = true;
}

void Lv2Plug::ShowWheel(double value, bool pitch) {
  mWheel[pitch ? 1 : 0] = value;
  mWheelDirty[pitch ? 1 : 0] = true;
}

void Lv2Plug::ShowStereoCable(bool on) {
  mCable = on;
  mCableDirty = true;
}

void Lv2Plug::FeedIndicators(const engine::IndicatorSnapshot& snapshot) {
  mLevels = synth::LightLevels(snapshot);
  mLevelsDirty = true;
}

}  // namespace zelk::lv2
