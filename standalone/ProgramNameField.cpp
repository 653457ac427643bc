/*
 * Shows one line of text that is either a passing message or the current program. Shown decides
 * which; Paint remembers the text it drew and NeedsPaint compares the two. A program change or a
 * message running out therefore leads to a repaint without anyone notifying the field.
 */
#include "standalone/ProgramNameField.h"

#include <cstdio>

#include "graphics/IGraphicsCore.h"
#include "plug/IPlugBase.h"
#include "standalone/StripStyle.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::ITextStyle;
using zelk::graphics::IWidget;
using zelk::platform::ILockGuard;
using zelk::plug::IPlugBase;

namespace zelk::standalone {

ProgramNameField::ProgramNameField(IPlugBase* plug, const IBox& box, std::function<void()> open)
    : IWidget(plug, box, -1, IBlend{}), mOpen(std::move(open)) {}

std::string ProgramNameField::CurrentText() const {
  ILockGuard guard(plug->InstanceLock());
  const int index = plug->CurrentPresetIndex();
  char text[300];
  std::snprintf(text, sizeof text, "%3d  %s", index, plug->PresetName(index));
  return text;
}

std::string ProgramNameField::Shown() {
  {
    // The inner block frees the message lock before CurrentText takes the instance lock, so the
    // two are not held together here.
    ILockGuard guard(mMessageLock);
    if (!mMessage.empty() && std::chrono::steady_clock::now() < mMessageEnd) return mMessage;
  }
  return CurrentText();
}

bool ProgramNameField::NeedsPaint() { return dirty || Shown() != mPainted; }

bool ProgramNameField::Paint(IGraphicsCore* core) {
  // Taken once and then drawn from the copy: a second call could return another text, and
  // NeedsPaint would compare with something that was not drawn.
  mPainted = Shown();
  core->FillBox(StripStyle::kField, box);
  const IBox text{box.left + 8, box.top + (box.Height() - 14) / 2, box.right - 8, box.bottom};
  return core->DrawLabel(StripStyle::Lettering(13, ITextStyle::kLeft, StripStyle::kText),
                         mPainted.c_str(), text);
}

void ProgramNameField::PressAt(int, int, const IMouseState& mouse) {
  if (mouse.left) mOpen();
}

void ProgramNameField::ShowMessage(const std::string& text) {
  ILockGuard guard(mMessageLock);
  mMessage = text;
  // A new message replaces the one showing and starts the time afresh. The steady clock keeps its
  // length right when the system time is changed.
  mMessageEnd = std::chrono::steady_clock::now() + kMessageTime;
}

}  // namespace zelk::standalone
