#pragma once

#include <string>

#include "graphics/IWidget.h"

namespace zelk::editor {

// An area that opens a document (a file or an address) when clicked, or a fallback when that
// fails. It draws nothing. Paths are kept whole, however long.
class IDocLink : public graphics::IWidget {
public:
  IDocLink(plug::IPlugBase* plug, const graphics::IBox& box, const char* address,
           const char* fallback, const char* title);

  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  bool Paint(graphics::IGraphicsCore* core) override;

  std::string address;
  std::string fallback;
  std::string title;
};

}  // namespace zelk::editor
