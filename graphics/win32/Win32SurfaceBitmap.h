#pragma once

#include "graphics/kit/KitSurfaceBitmap.h"

namespace zelk::graphics {

// The editor surface on Win32: a top-down 32-bit device-independent section selected into a
// memory device context, through which the window copies pixels to the screen and draws text.
class Win32SurfaceBitmap : public KitSurfaceBitmap {
public:
  Win32SurfaceBitmap(int width, int height);
  ~Win32SurfaceBitmap() override;

  uint32_t* Bits() const override { return mBits; }
  int Width() const override { return mWidth; }
  int Height() const override { return mHeight; }
  int RowSpan() const override { return mWidth; }
  bool Resize(int width, int height) override;
  // The memory device context (an HDC).
  void* NativeContext() const override { return mDc; }

private:
  void Release();

  void* mDc = nullptr;        // HDC
  void* mSection = nullptr;   // HBITMAP
  void* mPrevious = nullptr;  // the context's original bitmap
  uint32_t* mBits = nullptr;
  int mWidth = 0;
  int mHeight = 0;
};

}  // namespace zelk::graphics
