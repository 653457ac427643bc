#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/widgets/GraphicsTestPlug.h"
#include "tests/editor/widgets/ProbeWidget.h"
#include "tests/editor/widgets/TestEditor.h"

namespace zelk {

// An editor of 200 x 100 with a background probe (widget 0) and probes added by the tests, all
// writing into one log.
class CoreFixture : public ::testing::Test {
protected:
  CoreFixture() : editor(&plug, 200, 100) {
    editor.PrepareSurface();
    background = Add("bg", graphics::IBox{0, 0, 200, 100}, -1);
  }

  ProbeWidget* Add(const char* name, const graphics::IBox& box, int param) {
    auto* w = new ProbeWidget(&plug, name, box, param, &log);
    editor.AddWidget(w);
    return w;
  }

  // Paints every widget once and settles pending repaints, then forgets the log.
  void Settle() {
    editor.PaintBox(graphics::IBox{0, 0, 200, 100});
    editor.PaintBox(graphics::IBox{0, 0, 200, 100});
    log.clear();
    editor.presented.clear();
  }

  std::vector<std::string> Painted() const {
    std::vector<std::string> names;
    for (const std::string& entry : log) {
      const auto colon = entry.find(':');
      if (entry.substr(colon + 1) == "Paint") names.push_back(entry.substr(0, colon));
    }
    return names;
  }

  GraphicsTestPlug plug;
  TestEditor editor;
  std::vector<std::string> log;
  ProbeWidget* background;
};

}  // namespace zelk
