#pragma once

#include "graphics/IGraphicsCore.h"

namespace zelk::graphics {

class KitBitmap;
class KitMemoryBitmap;
class KitSurfaceBitmap;

// Drawing for the editor: every widget draws into one off-screen surface of the editor's size
// through the bitmap kit, clipped to the paint box of the pass under way. Skin bitmaps are
// loaded, scaled and cropped through process-wide caches, so each image is decoded and each
// derived image computed once per process. Presenting, text, the window and the lookup of PNG
// resources come from the platform window class.
class IGraphicsLice : public IGraphicsCore {
public:
  IGraphicsLice(plug::IPlugBase* plug, int width, int height, int framesPerSecond);
  ~IGraphicsLice() override;

  void PrepareSurface() override;
  bool Blit(const ISkinBitmap& bitmap, const IBox& dest, int srcX, int srcY,
            const IBlend* blend = nullptr) override;
  bool BlitRotated(const ISkinBitmap& bitmap, int centreX, int centreY, double angle, int yOffset,
                   const IBlend* blend = nullptr) override;
  bool BlitRotatedMasked(const ISkinBitmap& base, const ISkinBitmap& mask, const ISkinBitmap& top,
                         int x, int y, double angleDegrees, const IBlend* blend = nullptr) override;
  bool PlotPoint(const IRgba& colour, float x, float y, const IBlend* blend = nullptr,
                 bool antiAlias = false) override;
  bool StorePixel(const IRgba& colour, int x, int y) override;
  bool StrokeLine(const IRgba& colour, float x1, float y1, float x2, float y2,
                  const IBlend* blend = nullptr, bool antiAlias = false) override;
  bool StrokeArc(const IRgba& colour, float centreX, float centreY, float radius, float startAngle,
                 float endAngle, const IBlend* blend = nullptr, bool antiAlias = false) override;
  bool StrokeCircle(const IRgba& colour, float centreX, float centreY, float radius,
                    const IBlend* blend = nullptr, bool antiAlias = false) override;
  bool FillBox(const IRgba& colour, const IBox& box, const IBlend* blend = nullptr) override;
  IRgba ReadPixel(int x, int y) override;
  uint32_t* SurfacePixels() override;
  // The core part, then the surface follows the new size.
  void ResizeEditor(int width, int height) override;
  ISkinBitmap LoadSkinBitmap(int resourceId, const char* name, int frames) override;
  ISkinBitmap ScaleSkinBitmap(const ISkinBitmap& source, int width, int height) override;
  ISkinBitmap CropSkinBitmap(const ISkinBitmap& source, const IBox& box) override;
  bool StrokeVertical(const IRgba& colour, int x, int yLow, int yHigh) override;
  bool StrokeHorizontal(const IRgba& colour, int y, int xLow, int xHigh) override;
  void RetainSkinBitmap(const ISkinBitmap& bitmap) override;
  void ReleaseSkinBitmap(const ISkinBitmap& bitmap) override;
  // A new bitmap decoded from the plug-in's PNG resource with that id, or null.
  virtual KitBitmap* LoadResourcePng(int resourceId, const char* name) = 0;

  KitSurfaceBitmap* Surface() const { return surface; }

  // The kit's weight and mode word for a blend (null: alpha blending at full weight).
  static float KitAlpha(const IBlend* blend);
  static int KitMode(const IBlend* blend);

protected:
  KitSurfaceBitmap* surface = nullptr;
  KitMemoryBitmap* scratch = nullptr;
};

}  // namespace zelk::graphics
