#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "standalone/FileDialog.h"
#include "standalone/ProgramStrip.h"

namespace zelk::graphics {
class IGraphicsWindow;
}  // namespace zelk::graphics

struct _XDisplay;

namespace zelk::standalone {

class StandalonePlug;

// The program's top-level window: a frame titled "Zelk" that holds the program strip above the
// panel, each a child window with its own display connection and event thread, as the
// plug-in's editor has in a host. The frame's own events (the window manager's close, the
// strip's requests) are handled on the thread that calls Run.
class StandaloneWindow : public StripActions {
public:
  static constexpr const char* kTitle = "Zelk";

  explicit StandaloneWindow(StandalonePlug& plug);
  ~StandaloneWindow() override;
  StandaloneWindow(const StandaloneWindow&) = delete;
  StandaloneWindow& operator=(const StandaloneWindow&) = delete;

  // An empty text, or why there is no window ("cannot open the display").
  std::string Open();
  // Handles the frame until the user closes it (true) or stop says to end (false); stop is
  // asked about ten times a second.
  bool Run(const std::function<bool()>& stop);
  // Closes the list, the strip, the panel and the frame; the panel's view stays in the editor.
  void Close();

  void ToggleProgramList() override;
  void AskForFile(PresetFiles::Kind kind, bool save) override;

private:
  void OpenProgramList();
  void CloseProgramList();
  void Place(graphics::IGraphicsWindow& child, int y);

  StandalonePlug& mPlug;
  _XDisplay* mDisplay = nullptr;
  unsigned long mFrame = 0;
  unsigned long mDeleteWindow = 0;
  ProgramStrip mStrip;
  std::unique_ptr<graphics::IGraphicsWindow> mList;
  std::atomic<bool> mListToggled{false};
  FileDialog mDialog;
};

}  // namespace zelk::standalone
