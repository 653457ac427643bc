/*
 * Writes a Markdown table by asking the engine's map about controllers 0 to 127 in turn.
 */
#include "tools/manual/ControllerList.h"

using zelk::engine::ControllerMap;

namespace zelk::manual {

ControllerList::ControllerList(std::span<const ParamRow> rows) : mRows(rows) {}

void ControllerList::Write(std::ostream& out) const {
  out << "| Controller | No. | Parameter |\n"
      << "|:--|:--|:--------------------|\n";
  for (int controller = 0; controller < 128; ++controller) {
    const int param = ControllerMap::ParamFor(controller);
    // Controllers without a parameter get no row, and the bound keeps the index inside mRows.
    if (param < 0 || param >= static_cast<int>(mRows.size())) continue;
    out << "| " << controller << " | " << param << " | " << mRows[param].name << " |\n";
  }
  out << "\n";
}

}  // namespace zelk::manual
