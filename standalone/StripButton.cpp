/*
 * Draws a labelled button and runs its action on a completed click: PressAt arms it, and ReleaseAt
 * disarms it and decides by position whether to act.
 */
#include "standalone/StripButton.h"

#include "graphics/IGraphicsCore.h"
#include "standalone/StripStyle.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::ITextStyle;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;

namespace zelk::standalone {

StripButton::StripButton(IPlugBase* plug, const IBox& box, std::string label,
                         std::function<void()> action)
    : IWidget(plug, box, -1, IBlend{}), mLabel(std::move(label)), mAction(std::move(action)) {}

bool StripButton::Paint(IGraphicsCore* core) {
  core->FillBox(mPressed ? StripStyle::kButtonPressed : StripStyle::kButton, box);
  // Centres a line taken as 14 pixels high: in a box 24 high the text starts 5 below the top.
  const IBox text{box.left, box.top + (box.Height() - 14) / 2, box.right, box.bottom};
  return core->DrawLabel(StripStyle::Lettering(12, ITextStyle::kCentre, StripStyle::kText),
                         mLabel.c_str(), text);
}

void StripButton::PressAt(int, int, const IMouseState& mouse) {
  if (!mouse.left) return;
  mPressed = true;
  MarkDirty(false);
}

void StripButton::ReleaseAt(int x, int y) {
  if (!mPressed) return;
  mPressed = false;
  MarkDirty(false);
  // Releasing outside the box cancels the click. The pressed state is already cleared when the
  // action runs.
  if (box.Contains(x, y)) mAction();
}

}  // namespace zelk::standalone
