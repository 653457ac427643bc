#pragma once

#include <string>

#include "graphics/IWidget.h"

// An area that opens a document (a file or an address) when clicked, or a fallback when that
// fails. It draws nothing. Paths are kept whole, however long.
class IDocLink : public IWidget {
public:
  IDocLink(IPlugBase* plug, const IBox& box, const char* address, const char* fallback,
           const char* title);

  void PressAt(int x, int y, const IMouseState& mouse) override;
  bool Paint(IGraphicsCore* core) override;

  std::string address;
  std::string fallback;
  std::string title;
};
