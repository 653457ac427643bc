#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <wininet.h>

namespace zelk::graphics {

// The functions of the Windows libraries the editor needs only when the user asks for a dialog
// or a document (comdlg32, shell32, wininet). Loading those libraries costs a process that has
// not loaded them yet more than all the rest of an instance's start-up, so they are loaded when
// first needed, from the system folder only (never the host's or the current folder), and stay
// loaded.
struct SystemFunctions {
  decltype(GetOpenFileNameA)* getOpenFileName;
  decltype(GetSaveFileNameA)* getSaveFileName;
  decltype(ChooseColorA)* chooseColour;
  decltype(InternetGetConnectedState)* connectedState;
  decltype(ShellExecuteA)* shellExecute;

  // Looked up on the first call; each is null when its library or the function is missing.
  static const SystemFunctions& Get();
};

}  // namespace zelk::graphics
