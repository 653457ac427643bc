/*
 * Lays the program slots out column by column and turns a press back into a slot. Paint goes from
 * slot to box through CellBox, SlotAt goes from point to slot, and both rest on Rows and the same
 * integer divisions, so a change to one must be made in the other. Slots are read and loaded under
 * the plug-in's instance lock.
 */
#include "standalone/ProgramListGrid.h"

#include <cstdio>

#include "graphics/IGraphicsCore.h"
#include "plug/IPlugBase.h"
#include "standalone/StripStyle.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::IRgba;
using zelk::graphics::ITextStyle;
using zelk::graphics::IWidget;
using zelk::platform::ILockGuard;
using zelk::plug::IPlugBase;

namespace zelk::standalone {

ProgramListGrid::ProgramListGrid(IPlugBase* plug, const IBox& box, std::function<void()> done)
    : IWidget(plug, box, -1, IBlend{}), mDone(std::move(done)) {}

// Rounds up so that a last, partly filled row is counted: with 4 columns, 128 slots give 131 / 4 =
// 32 rows, 130 slots give 133 / 4 = 33.
int ProgramListGrid::Rows() const { return (plug->NPresets() + kColumns - 1) / kColumns; }

IBox ProgramListGrid::CellBox(int slot) const {
  const int rows = Rows();
  // Numbers run down a column first: with 32 rows, slot 40 is column 1, row 8.
  const int column = slot / rows, row = slot % rows;
  const int width = box.Width() / kColumns, height = box.Height() / rows;
  const int left = box.left + column * width, top = box.top + row * height;
  return IBox{left, top, left + width, top + height};
}

int ProgramListGrid::SlotAt(int x, int y) const {
  if (!box.Contains(x, y)) return -1;
  const int rows = Rows();
  const int column = (x - box.left) / (box.Width() / kColumns);
  const int row = (y - box.top) / (box.Height() / rows);
  const int slot = column * rows + row;
  // The divisions in CellBox leave spare pixels at the right and bottom edges. In a box 750 wide a
  // cell is 187 wide, so x offset 748 gives column 4, which is no slot. Cells after the last
  // program are refused too.
  return column < kColumns && row < rows && slot < plug->NPresets() ? slot : -1;
}

bool ProgramListGrid::Paint(IGraphicsCore* core) {
  core->FillBox(StripStyle::kBackground, box);
  // Held through the whole loop, so the marked slot and the names belong to one state of the bank.
  ILockGuard guard(plug->InstanceLock());
  const int current = plug->CurrentPresetIndex();
  for (int slot = 0; slot < plug->NPresets(); ++slot) {
    const IBox cell = CellBox(slot);
    if (slot == current) core->FillBox(StripStyle::kHighlight, cell);
    char text[300];
    std::snprintf(text, sizeof text, "%3d  %s", slot, plug->PresetName(slot));
    const IRgba& colour = plug->PresetInitialised(slot) ? StripStyle::kText : StripStyle::kDimText;
    const int size = cell.Height() >= 18 ? 12 : 10;
    const IBox line{cell.left + 6, cell.top + (cell.Height() - size) / 2 - 1, cell.right - 4,
                    cell.bottom};
    core->DrawLabel(StripStyle::Lettering(size, ITextStyle::kLeft, colour), text, line);
  }
  return true;
}

void ProgramListGrid::PressAt(int x, int y, const IMouseState& mouse) {
  if (!mouse.left) return;
  const int slot = SlotAt(x, y);
  if (slot >= 0) {
    ILockGuard guard(plug->InstanceLock());
    plug->LoadPreset(slot);
  }
  // Runs after the instance lock is released, and also when the press hit no slot: the list then
  // closes with the program unchanged.
  mDone();
}

}  // namespace zelk::standalone
