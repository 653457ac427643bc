#pragma once

#include <memory>
#include <string>

#include "standalone/PresetFiles.h"

namespace zelk::graphics {
class IGraphicsWindow;
}  // namespace zelk::graphics

namespace zelk::plug {
class IPlugBase;
}  // namespace zelk::plug

namespace zelk::standalone {

class ProgramNameField;

// What the strip's buttons ask of the window around it; called on the strip's window thread.
class StripActions {
public:
  virtual ~StripActions() = default;
  virtual void ToggleProgramList() = 0;
  virtual void AskForFile(PresetFiles::Kind kind, bool save) = 0;
};

// The slim strip above the panel, drawn with the editor's bitmap kit in a window of its own:
// previous and next program, the current program's name (a press opens the program list),
// and loading and saving program (.fxp) and bank (.fxb) files.
class ProgramStrip {
public:
  static constexpr int kWidth = 750;  // as wide as the narrowest view of the panel
  static constexpr int kHeight = 28;

  ProgramStrip(plug::IPlugBase& plug, StripActions& actions);
  ~ProgramStrip();
  ProgramStrip(const ProgramStrip&) = delete;
  ProgramStrip& operator=(const ProgramStrip&) = delete;

  graphics::IGraphicsWindow& Window() { return *mWindow; }
  // Shown in place of the program's name for a few seconds; from any thread.
  void ShowMessage(const std::string& text);

  // The next initialised program after (step 1) or before (step -1) the current one, wrapping
  // round; under the instance lock.
  static void StepProgram(plug::IPlugBase& plug, int step);

private:
  std::unique_ptr<graphics::IGraphicsWindow> mWindow;
  ProgramNameField* mName = nullptr;
};

}  // namespace zelk::standalone
