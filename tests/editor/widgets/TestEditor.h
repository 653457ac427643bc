#pragma once

#include <map>
#include <vector>

#include "graphics/IGraphicsWindow.h"

namespace zelk {

// The platform editor with test hooks: PNG "resources" registered by the tests instead of the
// plug-in's own, a count of decodes per id, the boxes presented and the source rows blitted.
class TestEditor : public graphics::IGraphicsWindow {
public:
  TestEditor(plug::IPlugBase* plug, int width, int height, int framesPerSecond = 18);

  graphics::KitBitmap* LoadResourcePng(int resourceId, const char* name) override;
  bool PresentBox(const graphics::IBox& box) override;
  bool Blit(const graphics::ISkinBitmap& bitmap, const graphics::IBox& dest, int srcX, int srcY,
            const graphics::IBlend* blend = nullptr) override;

  void SetPaintBox(const graphics::IBox& box) { paintBox = box; }

  // Resources shared by every TestEditor of the process, as the plug-in's module would be.
  static void AddResource(int id, std::vector<uint8_t> png);
  static int Decodes(int id);

  std::vector<graphics::IBox> presented;
  std::vector<int> blitRows;
};

}  // namespace zelk
