/*
 * Supplies the skin preparation with bitmaps and keeps them alive as long as the workshop exists.
 * A request that fails records a message and returns an empty bitmap instead of stopping, so the
 * caller must look at Failure afterwards. Scaling or cropping an empty bitmap gives another empty
 * one without a message of its own.
 */
#include "tools/prepare-skin/ResourceSkinWorkshop.h"

#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPixelView.h"
#include "graphics/kit/KitPng.h"
#include "graphics/kit/KitScaledBlit.h"
#include "resources/EmbeddedResources.h"

using zelk::graphics::IBox;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::KitBitmap;
using zelk::graphics::KitMemoryBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk::editor {

ISkinBitmap ResourceSkinWorkshop::LoadSkinBitmap(int resourceId, const char* name, int frames) {
  const EmbeddedResource* resource = FindEmbeddedResource(resourceId);
  KitMemoryBitmap* bitmap = resource ? kit::LoadPng(resource->data, resource->size) : nullptr;
  // A resource that is not found and one that does not decode both end here with the same message.
  if (!bitmap) {
    Fail("resource " + std::to_string(resourceId) + " (" + name + ") does not decode");
    return ISkinBitmap{};
  }
  return Keep(bitmap, frames);
}

ISkinBitmap ResourceSkinWorkshop::ScaleSkinBitmap(const ISkinBitmap& source, int width,
                                                  int height) {
  if (!source.bitmap) return ISkinBitmap{};
  return Keep(kit::ScaledCopy(source.bitmap, source.width, source.height, width, height),
              source.frames);
}

ISkinBitmap ResourceSkinWorkshop::CropSkinBitmap(const ISkinBitmap& source, const IBox& box) {
  if (!source.bitmap) return ISkinBitmap{};
  // The view below does no copying, so its box must lie wholly within the source and have an area.
  if (box.left < 0 || box.top < 0 || box.right > source.width || box.bottom > source.height ||
      box.Width() <= 0 || box.Height() <= 0) {
    Fail("a crop reaches outside its picture");
    return ISkinBitmap{};
  }
  KitBitmap* src = source.bitmap;
  // Starts at the box's top left pixel and steps by the source's row span, not the box width, to
  // reach the same column one row down.
  return Keep(new graphics::KitPixelView(src->Row(box.top) + box.left, box.Width(), box.Height(),
                                         src->RowSpan()),
              source.frames);
}

// Takes ownership, so a bitmap may be handed over only once, and never one that Keep already
// holds.
void ResourceSkinWorkshop::RetainSkinBitmap(const ISkinBitmap& bitmap) {
  if (bitmap.bitmap) mBitmaps.emplace_back(bitmap.bitmap);
}

// The bitmap must not be null, since its size is read here.
ISkinBitmap ResourceSkinWorkshop::Keep(KitBitmap* bitmap, int frames) {
  mBitmaps.emplace_back(bitmap);
  return ISkinBitmap{bitmap, bitmap->Width(), bitmap->Height(), frames};
}

// Later failures often follow from the first, so only that one is kept.
void ResourceSkinWorkshop::Fail(const std::string& what) {
  if (mFailure.empty()) mFailure = what;
}

}  // namespace zelk::editor
