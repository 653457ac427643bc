/*
 * Implements a widget that records the calls it gets, so tests can compare a whole sequence of
 * events as text. Each handler writes its entry first; press, double click and wheel then go on to
 * the base widget. Drag, release and hover end with the entry, so the base handling of those does
 * not run.
 */
#include "tests/editor/widgets/ProbeWidget.h"

#include "graphics/IGraphicsCore.h"
#include "graphics/kit/KitMemoryBitmap.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::IRgba;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::graphics::KitMemoryBitmap;
using zelk::plug::IPlugBase;

namespace zelk {

namespace {

// The letters come in a fixed order, so left with shift gives LS however the keys were pressed.
// Nothing held gives an empty text.
std::string Buttons(const IMouseState& m) {
  std::string s;
  if (m.left) s += 'L';
  if (m.right) s += 'R';
  if (m.shift) s += 'S';
  if (m.control) s += 'C';
  if (m.alt) s += 'A';
  return s;
}

}  // namespace

ProbeWidget::ProbeWidget(IPlugBase* plug, const char* name, const IBox& box, int paramIndex,
                         std::vector<std::string>* log, IRgba colour)
    : IWidget(plug, box, paramIndex, IBlend{}), name(name), mLog(log) {
  // The picture takes its size from box, which the base constructor has set by now.
  SetColour(colour);
}

// Defined here because the header only declares the bitmap type, and unique_ptr needs the complete
// type to delete it.
ProbeWidget::~ProbeWidget() = default;

void ProbeWidget::SetColour(IRgba colour) {
  // Replaces any earlier picture. A box of 20 by 20 gives 400 pixels to fill.
  mPicture = std::make_unique<KitMemoryBitmap>(box.Width(), box.Height());
  for (int i = 0; i < box.Width() * box.Height(); ++i) mPicture->Bits()[i] = colour.Packed();
}

void ProbeWidget::Note(const std::string& what) {
  // A probe without a log is allowed and stays silent. The fixture splits entries at the first
  // colon, so a name must not contain one.
  if (mLog) mLog->push_back(name + ":" + what);
}

void ProbeWidget::PressAt(int x, int y, const IMouseState& mouse) {
  Note("Press " + std::to_string(x) + "," + std::to_string(y) + " " + Buttons(mouse));
  IWidget::PressAt(x, y, mouse);
}

void ProbeWidget::ReleaseAt(int x, int y) {
  Note("Release " + std::to_string(x) + "," + std::to_string(y));
}

void ProbeWidget::DragTo(int x, int y, int dx, int dy, const IMouseState& mouse) {
  Note("Drag " + std::to_string(x) + "," + std::to_string(y) + " by " + std::to_string(dx) + "," +
       std::to_string(dy) + " " + Buttons(mouse));
}

void ProbeWidget::DoubleClickAt(int x, int y, const IMouseState& mouse) {
  Note("DoubleClick " + std::to_string(x) + "," + std::to_string(y));
  IWidget::DoubleClickAt(x, y, mouse);
}

void ProbeWidget::WheelAt(int x, int y, const IMouseState& mouse, int steps) {
  Note("Wheel " + std::to_string(steps) + " " + Buttons(mouse));
  IWidget::WheelAt(x, y, mouse, steps);
}

void ProbeWidget::HoverAt(int x, int y, const IMouseState&) {
  Note("Hover " + std::to_string(x) + "," + std::to_string(y));
}

void ProbeWidget::HoverEnd() { Note("HoverEnd"); }

bool ProbeWidget::Paint(IGraphicsCore* core) {
  Note("Paint");
  // Copied at each paint, so a test sees the weight last drawn with, or -1 if the probe was not
  // painted.
  lastPaintWeight = blend.weight;
  return core->Blit(ISkinBitmap{mPicture.get(), box.Width(), box.Height(), 1}, box, 0, 0, &blend);
}

}  // namespace zelk
