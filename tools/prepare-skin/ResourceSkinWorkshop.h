#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/ISkinWorkshop.h"
#include "graphics/kit/KitBitmap.h"

namespace zelk::editor {

// The skin workshop of the build: pictures decoded from the resources linked into the program,
// scaled by the kit as the editor's caches scale them, crops made as views into their source.
// Owns every bitmap; Failure() names the first request it could not meet.
class ResourceSkinWorkshop : public graphics::ISkinWorkshop {
public:
  zelk::graphics::ISkinBitmap LoadSkinBitmap(int resourceId, const char* name, int frames) override;
  zelk::graphics::ISkinBitmap ScaleSkinBitmap(const zelk::graphics::ISkinBitmap& source, int width,
                                              int height) override;
  zelk::graphics::ISkinBitmap CropSkinBitmap(const zelk::graphics::ISkinBitmap& source,
                                             const zelk::graphics::IBox& box) override;
  void RetainSkinBitmap(const zelk::graphics::ISkinBitmap& bitmap) override;

  const std::string& Failure() const { return mFailure; }

private:
  zelk::graphics::ISkinBitmap Keep(zelk::graphics::KitBitmap* bitmap, int frames);
  void Fail(const std::string& what);

  std::vector<std::unique_ptr<zelk::graphics::KitBitmap>> mBitmaps;
  std::string mFailure;
};

}  // namespace zelk::editor
