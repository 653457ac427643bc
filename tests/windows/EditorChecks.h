#pragma once

#include <string>

#include "tests/windows/CheckLog.h"
#include "tests/windows/PluginModule.h"

namespace zelk {

class PluginInstance;

// The editor as a Windows host embeds it: a child window of the host's frame, opened, kept
// alive through its timer for a few ticks, read back from the screen, closed, and opened again.
// Zelk's editor is then driven with posted mouse messages inside a frame that has a frame of
// its own: a knob drag changes its parameter, and the view selector resizes the editor and both
// frames around it; at the host's scale factor 2 it opens at 200 %.
class EditorChecks {
public:
  EditorChecks(const PluginModule& module, CheckLog& log);
  // shotFolder: where to save the editor as editor.png (first opening) and editor-75.png (the
  // 75 % view); empty: nothing is saved. Ends with a backslash or is empty.
  void Run(const std::string& shotFolder);

private:
  void Openings(PluginInstance& plug, int width, int height, const std::string& shotFolder);
  void MouseInNestedFrames(PluginInstance& plug, int width, int height,
                           const std::string& shotFolder);
  // A new instance told the host's scale factor 2 opens at 200 %; its knob turns as at 100 %
  // for twice the drag, and the selector's left half gives 150 % (editor-150.png, editor-200.png).
  void LargeViews(const std::string& shotFolder);
  // Reads the editor window back from the screen: saved when path is given, and checked for
  // a painted skin.
  void CheckShown(HWND editor, int width, int height, const std::string& prefix,
                  const std::string& path);

  CheckLog& mLog;
  PluginModule::Entry mEntry;
};

}  // namespace zelk
