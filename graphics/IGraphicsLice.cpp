/*
 * Draws the editor's picture in software through the bitmap kit and serves skin bitmaps from
 * caches shared by the process. PrepareSurface creates the surface and must run before widgets
 * draw. Blit and BlitRotatedMasked cut their target to paintBox themselves. Loading, scaling and
 * cropping follow one path: lock the cache, look up the key, check that the record's bitmap is
 * still live, otherwise build it, store the record and retain the bitmap. ReleaseSkinBitmap
 * reverses this by dropping the bitmap from the live set, then from the caches.
 */
#include "graphics/IGraphicsLice.h"

#include <algorithm>
#include <numbers>

#include "graphics/ISkinStores.h"
#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitBlit.h"
#include "graphics/kit/KitFill.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPixel.h"
#include "graphics/kit/KitRotatedBlit.h"
#include "graphics/kit/KitScaledBlit.h"
#include "graphics/kit/KitShapes.h"
#include "graphics/kit/KitSurfaceBitmap.h"
#include "plug/IAssert.h"

using zelk::platform::ILockGuard;
using zelk::plug::IPlugBase;

namespace zelk::graphics {

IGraphicsLice::IGraphicsLice(IPlugBase* plug, int width, int height, int framesPerSecond)
    : IGraphicsCore(plug, width, height, framesPerSecond) {}

// Frees just the two bitmaps this object owns; skin bitmaps belong to the process-wide stores and
// outlive the editor.
IGraphicsLice::~IGraphicsLice() {
  delete surface;
  delete scratch;
}

float IGraphicsLice::KitAlpha(const IBlend* blend) { return blend ? blend->weight : 1.0f; }

// BlendReplace is the one mode without the source-alpha flag. A mode value not listed here falls
// through to plain alpha blending, the same as a null blend.
int IGraphicsLice::KitMode(const IBlend* blend) {
  if (!blend) return kit::kModeCopy | kit::kUseSourceAlpha;
  switch (blend->mode) {
    case IBlend::BlendReplace:
      return kit::kModeCopy;
    case IBlend::BlendAdditive:
      return kit::kModeAdd | kit::kUseSourceAlpha;
    case IBlend::BlendDodge:
      return kit::kModeDodge | kit::kUseSourceAlpha;
    default:
      return kit::kModeCopy | kit::kUseSourceAlpha;
  }
}

// May be called again: the old bitmaps go first, so pointers obtained earlier from Surface or
// SurfacePixels become stale. The scratch bitmap starts without a size because BlitRotatedMasked
// sizes it on each call.
void IGraphicsLice::PrepareSurface() {
  delete surface;
  delete scratch;
  surface = NewKitSurfaceBitmap(width, height);
  scratch = new KitMemoryBitmap();
}

bool IGraphicsLice::Blit(const ISkinBitmap& bitmap, const IBox& dest, int srcX, int srcY,
                         const IBlend* blend) {
  const IBox r = IBox::Intersection(dest, paintBox);
  // Nothing to paint counts as success.
  if (r.Width() <= 0 || r.Height() <= 0) return true;
  // The source origin moves by as much as clipping moved the target: with dest.left 10, a paint
  // box starting at 25 and srcX 0, copying starts at source column 15.
  kit::Blit(surface, bitmap.bitmap, r.left, r.top, srcX + r.left - dest.left,
            srcY + r.top - dest.top, r.Width(), r.Height(), KitAlpha(blend), KitMode(blend));
  return true;
}

bool IGraphicsLice::BlitRotated(const ISkinBitmap& bitmap, int centreX, int centreY, double angle,
                                int yOffset, const IBlend* blend) {
  const int w = bitmap.width, h = bitmap.height;
  // The halves are integer divisions, so a bitmap 33 wide centred on 100 starts at 84. The angle
  // reaches the kit unconverted and is therefore in radians, unlike the degrees BlitRotatedMasked
  // takes.
  kit::RotatedBlit(surface, bitmap.bitmap, centreX - w / 2, centreY - h / 2, w, h, 0.0f, 0.0f,
                   static_cast<float>(w), static_cast<float>(h), angle, false, KitAlpha(blend),
                   KitMode(blend) | kit::kFilterBilinear, 0.0f, static_cast<float>(yOffset));
  return true;
}

bool IGraphicsLice::BlitRotatedMasked(const ISkinBitmap& base, const ISkinBitmap& mask,
                                      const ISkinBitmap& top, int x, int y, double angleDegrees,
                                      const IBlend* blend) {
  // There is no scratch bitmap before PrepareSurface; the call then draws nothing and still
  // reports success.
  if (!scratch) return true;
  const double radians = angleDegrees * (std::numbers::pi / 180.0);
  const int w = base.width, h = base.height;
  // An odd width has its centre in the middle of a pixel, so the rotated pictures shift by half a
  // pixel: -0.5 for width 33, 0 for width 32.
  const float offsetX = (w % 2 != 0) ? -0.5f : 0.0f;
  // The scratch bitmap is reused between calls, so the base has to be copied in before the rotated
  // layers are added.
  kit::Copy(scratch, base.bitmap);
  scratch->Resize(w, h);
  // 0x00FFFFFF covers red, green and blue but not the alpha in bits 24 to 31: the base keeps its
  // colours while its alpha starts again from zero.
  kit::ClearRect(scratch, 0, 0, w, h, 0x00FFFFFF, 0);
  // The rotated mask builds the alpha of the result; the top is drawn over it.
  kit::RotatedBlit(scratch, mask.bitmap, 0, 0, w, h, 0.0f, 0.0f, static_cast<float>(w),
                   static_cast<float>(h), radians, true, 1.0f,
                   kit::kModeAdd | kit::kFilterBilinear | kit::kUseSourceAlpha, offsetX, 0.0f);
  // Angle and offset must match those of the mask, or the two layers would drift apart as they
  // turn.
  kit::RotatedBlit(scratch, top.bitmap, 0, 0, w, h, 0.0f, 0.0f, static_cast<float>(w),
                   static_cast<float>(h), radians, true, 1.0f,
                   kit::kModeCopy | kit::kFilterBilinear | kit::kUseSourceAlpha, offsetX, 0.0f);
  const IBox r = IBox::Intersection(IBox{x, y, x + w, y + h}, paintBox);
  if (r.Width() <= 0 || r.Height() <= 0) return true;
  // The caller's blend applies just here; the layers above were composed at full weight. With x 40
  // and a paint box starting at 50, copying starts at scratch column 10.
  kit::Blit(surface, scratch, r.left, r.top, r.left - x, r.top - y, r.Width(), r.Height(),
            KitAlpha(blend), KitMode(blend));
  return true;
}

// Adding 0.5 before truncation picks the nearest pixel for positive coordinates: 3.6 becomes 4 and
// 3.4 becomes 3. The antiAlias flag is ignored.
bool IGraphicsLice::PlotPoint(const IRgba& colour, float x, float y, const IBlend* blend, bool) {
  kit::PutPixel(surface, static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f), colour.Packed(),
                KitAlpha(blend), KitMode(blend));
  return true;
}

// Overwrites the pixel without blending. Coordinates outside the surface are ignored, and the
// result is true either way.
bool IGraphicsLice::StorePixel(const IRgba& colour, int x, int y) {
  if (surface && surface->Bits() && x >= 0 && y >= 0 && x < surface->Width() &&
      y < surface->Height()) {
    surface->Row(y)[x] = colour.Packed();
  }
  return true;
}

bool IGraphicsLice::StrokeLine(const IRgba& colour, float x1, float y1, float x2, float y2,
                               const IBlend* blend, bool antiAlias) {
  // End points are truncated, not rounded as in PlotPoint: 10.9 becomes 10.
  kit::Line(surface, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
            static_cast<int>(y2), colour.Packed(), KitAlpha(blend), KitMode(blend), antiAlias);
  return true;
}

bool IGraphicsLice::StrokeArc(const IRgba& colour, float centreX, float centreY, float radius,
                              float startAngle, float endAngle, const IBlend* blend,
                              bool antiAlias) {
  kit::Arc(surface, centreX, centreY, radius, startAngle, endAngle, colour.Packed(),
           KitAlpha(blend), KitMode(blend), antiAlias);
  return true;
}

bool IGraphicsLice::StrokeCircle(const IRgba& colour, float centreX, float centreY, float radius,
                                 const IBlend* blend, bool antiAlias) {
  kit::Circle(surface, centreX, centreY, radius, colour.Packed(), KitAlpha(blend), KitMode(blend),
              antiAlias);
  return true;
}

bool IGraphicsLice::FillBox(const IRgba& colour, const IBox& box, const IBlend* blend) {
  kit::FillRect(surface, box.left, box.top, box.Width(), box.Height(), colour.Packed(),
                KitAlpha(blend), KitMode(blend));
  return true;
}

IRgba IGraphicsLice::ReadPixel(int x, int y) {
  return IRgba::FromPacked(kit::GetPixel(surface, x, y));
}

// Null until PrepareSurface has run; fetch the pointer again after a resize.
uint32_t* IGraphicsLice::SurfacePixels() { return surface ? surface->Bits() : nullptr; }

void IGraphicsLice::ResizeEditor(int w, int h) {
  IGraphicsCore::ResizeEditor(w, h);
  // Before PrepareSurface there is nothing to resize, as that call creates the surface from the
  // current width and height.
  if (surface) surface->Resize(w, h);
}

bool IGraphicsLice::StrokeVertical(const IRgba& colour, int x, int yLow, int yHigh) {
  // The size check also protects std::clamp, whose behaviour is undefined when the upper bound
  // lies below the lower one.
  if (!surface || !surface->Bits() || width <= 0 || height <= 0) return true;
  // A column outside the editor moves to the nearest edge instead of being dropped: -5 draws in
  // column 0. The limits are the editor's size, so the surface must keep that size too.
  x = std::clamp(x, 0, width - 1);
  yLow = std::clamp(yLow, 0, height - 1);
  yHigh = std::clamp(yHigh, 0, height - 1);
  const uint32_t pixel = colour.Packed();
  // Both ends are included, and nothing is drawn when yLow exceeds yHigh.
  for (int y = yLow; y <= yHigh; ++y) surface->Row(y)[x] = pixel;
  return true;
}

bool IGraphicsLice::StrokeHorizontal(const IRgba& colour, int y, int xLow, int xHigh) {
  if (!surface || !surface->Bits() || width <= 0 || height <= 0) return true;
  y = std::clamp(y, 0, height - 1);
  xLow = std::clamp(xLow, 0, width - 1);
  xHigh = std::clamp(xHigh, 0, width - 1);
  // One row serves the whole line, so its address is fetched once; clamping works as in
  // StrokeVertical.
  uint32_t* row = surface->Row(y);
  const uint32_t pixel = colour.Packed();
  for (int x = xLow; x <= xHigh; ++x) row[x] = pixel;
  return true;
}

ISkinBitmap IGraphicsLice::LoadSkinBitmap(int resourceId, const char* name, int frames) {
  ISkinStores& stores = ISkinStores::Get();
  ILockGuard guard(stores.loaded.Lock());
  // The resource id alone is the key: a hit returns the record with the frame count given by the
  // call that built it.
  const ISkinStores::LoadKey key{resourceId, nullptr};
  int slot = stores.loaded.Find(key);
  // A found key is not enough, since Forget empties the record of a deleted bitmap. Such a slot is
  // refilled below, so the list does not grow. A hit adds no entry to the live set.
  if (slot >= 0 && stores.live.Contains(stores.loaded.Record(slot).bitmap)) {
    return stores.loaded.Record(slot);
  }
  if (slot < 0) slot = stores.loaded.Append(key);
  KitBitmap* imgResourceFound = LoadResourcePng(resourceId, name);
  IASSERT(imgResourceFound);
  const ISkinBitmap record{imgResourceFound, imgResourceFound->Width(), imgResourceFound->Height(),
                           frames};
  // The slot is still -1 when the cache could not grow: the bitmap is returned and retained all
  // the same, but the next call builds it again.
  if (slot >= 0) stores.loaded.Record(slot) = record;
  RetainSkinBitmap(record);
  return record;
}

ISkinBitmap IGraphicsLice::ScaleSkinBitmap(const ISkinBitmap& source, int w, int h) {
  ISkinStores& stores = ISkinStores::Get();
  ILockGuard guard(stores.scaled.Lock());
  // The key holds the source's address, not its content, which is why Forget also has to clear
  // keys.
  const ISkinStores::ScaleKey key{source.bitmap, w, h};
  int slot = stores.scaled.Find(key);
  if (slot >= 0 && stores.live.Contains(stores.scaled.Record(slot).bitmap)) {
    return stores.scaled.Record(slot);
  }
  if (slot < 0) slot = stores.scaled.Append(key);
  KitMemoryBitmap* bitmap = kit::ScaledCopy(source.bitmap, source.width, source.height, w, h);
  // The size is that of the whole strip, so the frame count carries over: 10 frames in a height of
  // 400 scaled to 200 shrink from 40 to 20 rows each.
  const ISkinBitmap record{bitmap, w, h, source.frames};
  if (slot >= 0) stores.scaled.Record(slot) = record;
  RetainSkinBitmap(record);
  return record;
}

ISkinBitmap IGraphicsLice::CropSkinBitmap(const ISkinBitmap& source, const IBox& box) {
  ISkinStores& stores = ISkinStores::Get();
  ILockGuard guard(stores.cropped.Lock());
  const ISkinStores::CropKey key{source.bitmap, box.left, box.top, box.right, box.bottom};
  int slot = stores.cropped.Find(key);
  if (slot >= 0 && stores.live.Contains(stores.cropped.Record(slot).bitmap)) {
    return stores.cropped.Record(slot);
  }
  if (slot < 0) slot = stores.cropped.Append(key);
  const int w = box.Width(), h = box.Height();
  auto* bitmap = new KitMemoryBitmap(w, h);
  // Copy mode without the source-alpha flag transfers the pixels instead of blending them into the
  // new bitmap.
  kit::Blit(bitmap, source.bitmap, 0, 0, box.left, box.top, w, h, 1.0f, kit::kModeCopy);
  const ISkinBitmap record{bitmap, w, h, source.frames};
  if (slot >= 0) stores.cropped.Record(slot) = record;
  RetainSkinBitmap(record);
  return record;
}

void IGraphicsLice::RetainSkinBitmap(const ISkinBitmap& bitmap) {
  // From here on the live set owns the bitmap, and each call needs its own release.
  ISkinStores::Get().live.Add(bitmap.bitmap);
}

void IGraphicsLice::ReleaseSkinBitmap(const ISkinBitmap& bitmap) {
  ISkinStores& stores = ISkinStores::Get();
  // False means null, unknown or still retained by another entry, so the caches stay as they are.
  // The set's lock is free again before Forget takes a cache lock; the loaders take them in the
  // order cache, then set.
  if (!stores.live.Release(bitmap.bitmap)) return;
  // The address may be handed out again: no cache may keep the old handle, as record or key.
  stores.loaded.Forget(bitmap.bitmap);
  stores.scaled.Forget(bitmap.bitmap);
  stores.cropped.Forget(bitmap.bitmap);
}

}  // namespace zelk::graphics
