#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "graphics/IWidget.h"
#include "plug/ILock.h"

namespace zelk::standalone {

// The current program's number and name, or for a few seconds a message (a file saved, a file
// refused); a press on it opens the program list. It follows the program however it changes
// (strip, list, MIDI program change, a loaded bank): each paint pass compares what it shows
// with the plug-in's current program.
class ProgramNameField : public graphics::IWidget {
public:
  static constexpr std::chrono::seconds kMessageTime{4};

  ProgramNameField(plug::IPlugBase* plug, const graphics::IBox& box, std::function<void()> open);

  bool Paint(graphics::IGraphicsCore* core) override;
  bool NeedsPaint() override;
  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  void WheelAt(int, int, const graphics::IMouseState&, int) override {}
  // From any thread.
  void ShowMessage(const std::string& text);
  // What the field shows now.
  std::string Shown();

private:
  std::string CurrentText() const;

  std::function<void()> mOpen;
  platform::ILock mMessageLock;
  std::string mMessage;
  std::chrono::steady_clock::time_point mMessageEnd;
  std::string mPainted;
};

}  // namespace zelk::standalone
