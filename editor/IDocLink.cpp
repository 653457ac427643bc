/*
 * Turns a press into a request to the editor's graphics core to open the main document, and tries
 * the fallback if that did not open. The result of the fallback is not looked at.
 */
#include "editor/IDocLink.h"

#include "graphics/IGraphicsCore.h"
#include "plug/IPlugBase.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;

namespace zelk::editor {

IDocLink::IDocLink(IPlugBase* plug, const IBox& box, const char* address, const char* fallback,
                   const char* title)
    : IWidget(plug, box, -1, IBlend{IBlend::BlendAlpha, 1.0f}),
      address(address ? address : ""),
      fallback(fallback ? fallback : ""),
      title(title ? title : "") {}

void IDocLink::PressAt(int, int, const IMouseState&) {
  IGraphicsCore* core = plug ? plug->Editor() : nullptr;
  // Without a plug or an open editor a press does nothing.
  if (!core) return;
  bool opened = false;
  if (!address.empty())
    opened = core->OpenDocument(address.c_str(), title.c_str(), nullptr, nullptr);
  if (!opened && !fallback.empty())
    core->OpenDocument(fallback.c_str(), title.c_str(), nullptr, nullptr);
}

// Reports success because there is nothing to draw.
bool IDocLink::Paint(IGraphicsCore*) { return true; }

}  // namespace zelk::editor
