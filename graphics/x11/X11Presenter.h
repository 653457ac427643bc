#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "graphics/IBox.h"

namespace zelk::graphics {

class KitBitmap;

// Copies boxes of the editor surface to the window: through a shared-memory image when the
// server offers MIT-SHM on this connection, otherwise through a plain image sent over the
// socket. The alpha byte is forced opaque so that windows of a 32-bit visual show the picture.
class X11Presenter {
public:
  X11Presenter(Display* display, Visual* visual, int depth);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // The visuals this presenter can draw on: true colour, 8 bits per channel in the usual places.
  static bool Supports(const Visual* visual, int depth);

  void Present(Window window, GC gc, const KitBitmap& surface, const IBox& box);
  bool UsesSharedMemory() const { return mShared; }

private:
  bool EnsureImage(int width, int height);
  void DestroyImage();
  bool CreateSharedImage(int width, int height);

  Display* mDisplay;
  Visual* mVisual;
  int mDepth;
  XImage* mImage = nullptr;
  XShmSegmentInfo mSegment{};
  bool mShared = false;
  bool mShmRefused = false;
};

}  // namespace zelk::graphics
