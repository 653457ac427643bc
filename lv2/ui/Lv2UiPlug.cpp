/*
 * Keeps the editor's copies of the parameters in step with the host's ports, and turns what the
 * user does in the editor into port writes, touches and atom messages. Incoming data enters
 * through PortEvent, which shows a control port's value directly or decodes a message from the
 * notify port. Outgoing data passes through Queue, under the instance lock, and leaves through
 * Send when Idle empties the queue. Open and PortEvent also end with Idle, so sending does not
 * depend on the host's idle calls alone.
 */
#include "lv2/ui/Lv2UiPlug.h"

#include <lv2/atom/forge.h>

#include <cmath>

#include "graphics/IGraphicsWindow.h"
#include "lv2/Lv2Message.h"
#include "lv2/Lv2Ports.h"
#include "synth/PlugSetup.h"
#include "synth/SynthIdentity.h"

using zelk::graphics::IGraphicsCore;
using zelk::graphics::IGraphicsWindow;
using zelk::platform::ILockGuard;
using zelk::plug::IParamDef;
using zelk::plug::IPlugBase;
using zelk::synth::DefineParamsFromTable;

namespace zelk::lv2 {

// The map is dereferenced here, so it must not be null; Instantiate checks that first. The
// parameters are defined before Open builds the editor that binds to them.
Lv2UiPlug::Lv2UiPlug(const Host& host)
    : IPlugBase(kParamCount, "0-2", 1, "Zelk", "", synth::kVendorName, synth::kVendorVersion,
                synth::kUniqueID, synth::kVendorID, 0, true, true, true),
      mHost(host),
      mUrids(*host.map) {
  DefineParamsFromTable(*this);
}

Lv2UiPlug::~Lv2UiPlug() {
  // The window's thread must not reach the editor's side once it is gone.
  if (Editor()) Editor()->CloseEditor();
}

void* Lv2UiPlug::Open(void* parentWindow) {
  auto* window = new IGraphicsWindow(this, synth::kEditorWidth, synth::kEditorHeight,
                                     synth::kEditorFramesPerSecond);
  mEditorSide.PrepareSkin(*window);
  mEditorSide.BuildEditor(window, true, true);
  AttachEditor(window);
  mEditorSide.SetHostScale(mHost.scale);
  mEditorSide.EditorOpening(window);
  // Nothing has been queued yet at this point, so a window that fails to open sends nothing to the
  // host or the plug-in.
  if (!window->OpenEditor(parentWindow)) return nullptr;
  mEditorSide.EditorWindowOpened(window);
  Queue({Outgoing::Kind::kUiOn});
  // The size is read after the host's scale is set and the window is open, so the host hears the
  // size then in effect.
  Queue({Outgoing::Kind::kResize, window->Width(), static_cast<double>(window->Height())});
  Idle();
  return window->NativeWindow();
}

void Lv2UiPlug::PortEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
  if (!buffer) return;
  // Format 0 means a plain float. Ports below kPortEventsIn are the parameters, so the port number
  // serves as the parameter index.
  if (port < kPortEventsIn && format == 0 && size == sizeof(float)) {
    const float v = *static_cast<const float*>(buffer);
    if (std::isfinite(v)) ShowParam(static_cast<int>(port), v, false);
  } else if (port == kPortNotify && format == mUrids.atomEventTransfer &&
             size >= sizeof(LV2_Atom)) {
    HandleNotify(*static_cast<const LV2_Atom*>(buffer), size);
  }
  // Also on the host's thread: what the editor queued goes out even with a host that never
  // calls idle.
  Idle();
}

// A port value the parameter holds at port precision leaves its exact value alone.
void Lv2UiPlug::ShowParam(int paramIndex, double value, bool exact) {
  ILockGuard guard(InstanceLock());
  IParamDef* param = ParamAt(paramIndex);
  // A parameter holding 0.1 comes back from its port as about 0.1000000015. Compared as floats the
  // two are equal, so the exact 0.1 stays.
  if (!exact && static_cast<float>(param->Value()) == static_cast<float>(value)) return;
  // Kinds other than kDouble take whole steps: a port value of 2.9999998 becomes 3.
  if (!exact && param->GetKind() != IParamDef::kDouble) value = std::round(value);
  if (!param->SetValueLimited(value)) return;
  if (IGraphicsCore* editor = Editor())
    editor->ParamChangedFromPlug(paramIndex, param->Normalized(), true);
}

void Lv2UiPlug::HandleNotify(const LV2_Atom& atom, uint32_t size) {
  // An atom's size excludes its header. With an 8-byte header and 24 bytes received, the body may
  // claim at most 16. PortEvent has checked that the header fits, so the subtraction cannot wrap.
  if (atom.size > size - sizeof(LV2_Atom)) return;
  const Lv2Message m = Lv2Message::Read(mUrids, atom);
  switch (m.kind) {
    case Lv2Message::Kind::kParam:
      // Messages carry the exact value, so the float comparison and the rounding are skipped.
      ShowParam(m.index, m.value, true);
      // Only a value the engine moved goes to the host's port, so that its controls and
      // automation follow; the host's own moves are never written back.
      if (m.portBehind) Queue({Outgoing::Kind::kPort, m.index, ParamAt(m.index)->Value()});
      break;
    case Lv2Message::Kind::kKeyState:
      mEditorSide.ShowKeyState(m.note, m.on);
      break;
    case Lv2Message::Kind::kWheel:
      mEditorSide.ShowWheel(m.value, m.on);
      break;
    case Lv2Message::Kind::kCable:
      mEditorSide.ShowStereoCable(m.on);
      break;
    case Lv2Message::Kind::kLights:
      mEditorSide.FeedIndicators(m.levels);
      break;
    default:
      break;
  }
}

void Lv2UiPlug::Queue(const Outgoing& outgoing) {
  ILockGuard guard(InstanceLock());
  mQueue.push_back(outgoing);
}

void Lv2UiPlug::Idle() {
  std::vector<Outgoing> due;
  {
    ILockGuard guard(InstanceLock());
    // The lock is held only for the swap, so the editor can go on queuing while the host's
    // callbacks run. Whatever is queued during the sends waits for the next Idle.
    due.swap(mQueue);
  }
  for (const Outgoing& outgoing : due) Send(outgoing);
}

// Port values, touches and resizes go straight to the host's functions. The other kinds are forged
// into one atom each and written to the event port.
void Lv2UiPlug::Send(const Outgoing& o) {
  using Kind = Outgoing::Kind;
  switch (o.kind) {
    case Kind::kPort: {
      const float v = static_cast<float>(o.value);
      mHost.write(mHost.controller, static_cast<uint32_t>(o.index), sizeof v, 0, &v);
      return;
    }
    case Kind::kTouchOn:
    case Kind::kTouchOff:
      if (mHost.touch)
        mHost.touch->touch(mHost.touch->handle, static_cast<uint32_t>(o.index),
                           o.kind == Kind::kTouchOn);
      return;
    case Kind::kResize:
      if (mHost.resize)
        mHost.resize->ui_resize(mHost.resize->handle, o.index, static_cast<int>(o.value));
      return;
    default:
      break;
  }
  uint8_t buffer[256];
  LV2_Atom_Forge forge;
  lv2_atom_forge_init(&forge, const_cast<LV2_URID_Map*>(mHost.map));
  lv2_atom_forge_set_buffer(&forge, buffer, sizeof buffer);
  Lv2MessageWriter writer(mUrids, forge);
  // At most one writer call runs, the one for this kind; if it returns false, nothing is sent.
  const bool written = (o.kind == Kind::kKey && writer.Key(o.index, static_cast<int>(o.value))) ||
                       (o.kind == Kind::kBend && writer.Bend(o.value)) ||
                       (o.kind == Kind::kPanic && writer.Panic()) ||
                       (o.kind == Kind::kUiOn && writer.UiOn());
  if (!written) return;
  const auto* atom = reinterpret_cast<const LV2_Atom*>(buffer);
  // The atom's size covers only its body, so the header is added.
  mHost.write(mHost.controller, kPortEventsIn, sizeof(LV2_Atom) + atom->size,
              mUrids.atomEventTransfer, buffer);
}

void Lv2UiPlug::BeginHostEdit(int paramIndex) { Queue({Outgoing::Kind::kTouchOn, paramIndex}); }

// The normalized argument is ignored: the port carries the parameter's plain value, which is read
// back here.
void Lv2UiPlug::NotifyHostOfParam(int paramIndex, double) {
  Queue({Outgoing::Kind::kPort, paramIndex, ParamAt(paramIndex)->Value()});
}

// The queue keeps its order, so the touch ends after the port values queued before it.
void Lv2UiPlug::EndHostEdit(int paramIndex) { Queue({Outgoing::Kind::kTouchOff, paramIndex}); }

// Reports a fixed 4/4; either pointer may be null.
void Lv2UiPlug::HostTimeSignature(int* numerator, int* denominator) {
  if (numerator) *numerator = 4;
  if (denominator) *denominator = 4;
}

void Lv2UiPlug::UpdateEditorRect() {
  if (IGraphicsCore* editor = Editor())
    Queue({Outgoing::Kind::kResize, editor->Width(), static_cast<double>(editor->Height())});
}

// The velocity travels as a double and Send casts it back to int, which loses nothing for whole
// numbers.
void Lv2UiPlug::EngineNote(int note, int velocity) {
  Queue({Outgoing::Kind::kKey, note, static_cast<double>(velocity)});
}

void Lv2UiPlug::EnginePitchBend(double bend) { Queue({Outgoing::Kind::kBend, 0, bend}); }

void Lv2UiPlug::EngineAllNotesOff() { Queue({Outgoing::Kind::kPanic}); }

}  // namespace zelk::lv2
