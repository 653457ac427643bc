#pragma once

#include "graphics/kit/KitBitmap.h"

namespace zelk::graphics {

// A bitmap the window can put on the screen: pixels plus, where the platform has one, a native
// drawing context (a memory device context on Win32; none on X11, where the window wraps the
// pixels itself).
class KitSurfaceBitmap : public KitBitmap {
public:
  ~KitSurfaceBitmap() override;

  virtual void* NativeContext() const = 0;
};

// Made by the platform layer (graphics/win32 or graphics/x11).
KitSurfaceBitmap* NewKitSurfaceBitmap(int width, int height);

}  // namespace zelk::graphics
