#pragma once

#include "graphics/kit/KitSurfaceBitmap.h"

namespace zelk::graphics {

// The editor surface on Win32: a top-down 32-bit device-independent section selected into a
// memory device context, through which the window copies pixels to the screen and draws text.
// The context and the section are made when the surface is first drawn into or shown, not with
// the instance: a process's first device context starts its graphics driver (8 to 9 ms under
// Wine), which a host that never opens the editor need not wait for. Until then the surface has
// the size asked for; one whose storage cannot be had then is 0 x 0 without pixels.
class Win32SurfaceBitmap : public KitSurfaceBitmap {
public:
  Win32SurfaceBitmap(int width, int height);
  ~Win32SurfaceBitmap() override;

  uint32_t* Bits() const override {
    Make();
    return mBits;
  }
  int Width() const override { return mWidth; }
  int Height() const override { return mHeight; }
  int RowSpan() const override { return mWidth; }
  // Before the storage is made only the size is taken (true unless it is negative or half 0).
  bool Resize(int width, int height) override;
  // The memory device context (an HDC).
  void* NativeContext() const override {
    Make();
    return mDc;
  }

private:
  void Make() const {
    if (!mMade) MakeStorage();
  }
  void MakeStorage() const;
  bool Allocate(int width, int height) const;
  void Release() const;

  // Made on first use, from the const accessors.
  mutable bool mMade = false;
  mutable void* mDc = nullptr;        // HDC
  mutable void* mSection = nullptr;   // HBITMAP
  mutable void* mPrevious = nullptr;  // the context's original bitmap
  mutable uint32_t* mBits = nullptr;
  mutable int mWidth = 0;
  mutable int mHeight = 0;
};

}  // namespace zelk::graphics
