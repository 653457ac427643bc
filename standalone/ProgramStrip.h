#pragma once

#include <memory>
#include <string>

#include "standalone/PresetFiles.h"

class IGraphicsWindow;
class IPlugBase;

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

  ProgramStrip(IPlugBase& plug, StripActions& actions);
  ~ProgramStrip();
  ProgramStrip(const ProgramStrip&) = delete;
  ProgramStrip& operator=(const ProgramStrip&) = delete;

  IGraphicsWindow& Window() { return *mWindow; }
  // Shown in place of the program's name for a few seconds; from any thread.
  void ShowMessage(const std::string& text);

  // The next initialised program after (step 1) or before (step -1) the current one, wrapping
  // round; under the instance lock.
  static void StepProgram(IPlugBase& plug, int step);

private:
  std::unique_ptr<IGraphicsWindow> mWindow;
  ProgramNameField* mName = nullptr;
};

}  // namespace zelk::standalone
