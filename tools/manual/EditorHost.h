#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plug/VstAbi.h"

namespace zelk::manual {

// A host window on an X server holding a plug-in's editor, opened through the plug-in's
// exported entry point as a host opens it. The pointer is driven with XTest and the editor's
// pixels are read back, to picture the editor.
class EditorHost {
public:
  // Xlib's types stay out of this header.
  using XDisplay = void;
  using XWindow = unsigned long;

  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows of red, green, blue
  };

  EditorHost() = default;
  ~EditorHost();
  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  // Loads the plug-in, starts it at 44.1 kHz and opens its editor in a new window on the
  // display named by DISPLAY. False with a reason when any step fails.
  bool Open(const std::string& pluginPath, std::string& error);

  // MIDI to the plug-in, delivered with the next block.
  void Midi(uint8_t status, uint8_t data1, uint8_t data2);
  // Renders and discards the given time of audio in blocks, and lets the editor paint.
  void Run(double seconds);
  // A click at editor coordinates: button 1 left, 3 right.
  void Click(int x, int y, int button = 1);
  // A click on row `row` of the list the editor shows in its text-entry popup, of `rows` rows;
  // false when no popup is shown.
  bool PickFromList(int row, int rows);
  // The editor window as it is shown now.
  bool Grab(Picture& out);

private:
  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f);
  XWindow EditorWindow() const;

  void* mLibrary = nullptr;
  AEffect* mEffect = nullptr;
  XDisplay* mDisplay = nullptr;
  XWindow mWindow = 0;
  bool mEditorOpen = false;
  std::vector<VstMidiEvent> mPending;
};

}  // namespace zelk::manual
