#include "tools/manual/ControllerList.h"

ControllerList::ControllerList(const ControllerMap& map, std::span<const ParamRow> rows)
    : mMap(map), mRows(rows) {}

void ControllerList::Write(std::ostream& out) const {
  out << "| Controller | No. | Parameter |\n"
      << "|:--|:--|:--------------------|\n";
  for (int controller = 0; controller < 128; ++controller) {
    const int param = mMap.ParamFor(controller);
    if (param < 0 || param >= static_cast<int>(mRows.size())) continue;
    out << "| " << controller << " | " << param << " | " << mRows[param].name << " |\n";
  }
  out << "\n";
}
