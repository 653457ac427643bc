#pragma once

#include <lv2/atom/atom.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <vector>

#include "editor/EditorEngine.h"
#include "editor/SynthEditor.h"
#include "lv2/Lv2Urids.h"
#include "plug/IPlugBase.h"

namespace zelk::lv2 {

// The editor's side of the LV2 instrument, which may run in another process than the plug-in:
// a plug-in base holding the 58 parameters the editor binds to, kept to the host's port
// values, and the editor's engine calls, all sent through ports and atom messages. The
// editor's own thread only queues what it sends; the host's thread sends it at the next idle
// call, as the UI interface asks.
class Lv2UiPlug : public plug::IPlugBase, public editor::EditorEngine {
public:
  struct Host {
    const LV2_URID_Map* map;
    LV2UI_Write_Function write;
    LV2UI_Controller controller;
    const LV2UI_Resize* resize;  // may be null
    const LV2UI_Touch* touch;    // may be null
    double scale;                // the host's ui:scaleFactor, 0 or less for none
  };

  explicit Lv2UiPlug(const Host& host);
  ~Lv2UiPlug() override;

  // Builds the editor in the host's window at its starting size (as under VST 2.4, with the
  // host's scale factor) and asks the plug-in for what it shows; the editor's X window, or null.
  void* Open(void* parentWindow);
  void PortEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer);
  // Sends what the editor queued.
  void Idle();

  // --- The plug-in base.
  void BeginHostEdit(int paramIndex) override;
  void NotifyHostOfParam(int paramIndex, double normalized) override;
  void EndHostEdit(int paramIndex) override;
  int64_t HostSamplePosition() override { return 0; }
  double HostTempo() override { return 0.0; }
  void HostTimeSignature(int* numerator, int* denominator) override;
  void UpdateEditorRect() override;
  void AdaptToHost() override {}
  bool SendMidiEvent(const platform::IMidiEvent&) override { return false; }
  bool SendMidiEvents(const platform::IMidiEvent*, int) override { return false; }

  // --- The editor's keyboard, pitch wheel and panic button.
  void EngineNote(int note, int velocity) override;
  void EnginePitchBend(double bend) override;
  void EngineAllNotesOff() override;

  editor::SynthEditor& EditorSide() { return mEditorSide; }

private:
  struct Outgoing {
    enum class Kind { kPort, kTouchOn, kTouchOff, kKey, kBend, kPanic, kUiOn, kResize };
    Kind kind;
    int index = 0;       // the port, the note or the width
    double value = 0.0;  // the port's value, the velocity, the bend or the height
  };

  void Queue(const Outgoing& outgoing);
  void Send(const Outgoing& outgoing);
  void ShowParam(int paramIndex, double value, bool exact);
  void HandleNotify(const LV2_Atom& atom, uint32_t size);

  Host mHost;
  Lv2Urids mUrids;
  std::vector<Outgoing> mQueue;  // under the instance lock
  editor::SynthEditor mEditorSide{this, this};
};

}  // namespace zelk::lv2
