/*
 * Sends part of the editor surface to a window through an XImage of the full surface size, which
 * is kept between calls and rebuilt when that size changes. Present clips the box, copies its
 * pixels into the image and puts just that box on the window. EnsureImage tries shared memory
 * first and falls back to a heap buffer, and mShared records which one DestroyImage has to
 * release. Errors of the attach request are read through X11ErrorTrap, so the display has to be
 * attached there beforehand.
 */
#include "graphics/x11/X11Presenter.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>

#include "graphics/kit/KitBitmap.h"
#include "graphics/x11/X11ErrorTrap.h"

namespace zelk::graphics {

X11Presenter::X11Presenter(Display* display, Visual* visual, int depth)
    : mDisplay(display), mVisual(visual), mDepth(depth) {}

X11Presenter::~X11Presenter() { DestroyImage(); }

bool X11Presenter::Supports(const Visual* visual, int depth) {
  // These masks describe a pixel word of the form 0xRRGGBB, which lets Present copy whole words
  // without moving channels.
  return visual && visual->c_class == TrueColor && (depth == 24 || depth == 32) &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

void X11Presenter::DestroyImage() {
  if (!mImage) return;
  if (mShared) {
    // The server has to let go first: the sync makes sure it has handled the detach before the
    // memory is unmapped here. Destroying a shared image does not free its pixels, so shmdt does
    // that.
    XShmDetach(mDisplay, &mSegment);
    XSync(mDisplay, False);
    XDestroyImage(mImage);
    shmdt(mSegment.shmaddr);
  } else {
    XDestroyImage(mImage);  // frees the pixel buffer too
  }
  mImage = nullptr;
  mShared = false;
}

bool X11Presenter::CreateSharedImage(int width, int height) {
  if (mShmRefused || !XShmQueryExtension(mDisplay)) return false;
  // Created without pixels, because the segment size depends on the row length that Xlib chooses.
  XImage* image =
      XShmCreateImage(mDisplay, mVisual, static_cast<unsigned>(mDepth), ZPixmap, nullptr, &mSegment,
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image) return false;
  const int id =
      shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
  if (id < 0) {
    XDestroyImage(image);
    return false;
  }
  void* address = shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    XDestroyImage(image);
    return false;
  }
  mSegment.shmid = id;
  mSegment.shmaddr = image->data = static_cast<char*>(address);
  mSegment.readOnly = False;
  // Drops any older error, so the check below sees only what the attach caused. XShmAttach returns
  // before the server has answered; the sync brings a refusal in.
  X11ErrorTrap::TakeError(mDisplay);
  const bool attached = XShmAttach(mDisplay, &mSegment) != 0;
  XSync(mDisplay, False);
  // Removed now, the segment goes away by itself once both sides have detached.
  shmctl(id, IPC_RMID, nullptr);
  if (!attached || X11ErrorTrap::TakeError(mDisplay) != 0) {
    // A remote server cannot share our memory: use the socket from now on.
    mShmRefused = true;
    XDestroyImage(image);
    shmdt(address);
    return false;
  }
  mImage = image;
  mShared = true;
  return true;
}

bool X11Presenter::EnsureImage(int width, int height) {
  if (mImage && mImage->width == width && mImage->height == height) return true;
  DestroyImage();
  if (width <= 0 || height <= 0) return false;
  if (CreateSharedImage(width, height)) return true;
  // Has to come from malloc, since XDestroyImage releases the buffer with free.
  auto* data = static_cast<char*>(std::malloc(static_cast<size_t>(width) * height * 4));
  if (!data) return false;
  mImage = XCreateImage(mDisplay, mVisual, static_cast<unsigned>(mDepth), ZPixmap, 0, data,
                        static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
  if (!mImage) {
    std::free(data);
    return false;
  }
  // The pixels are host-order 32-bit words; Xlib swaps them if the server differs.
  mImage->byte_order = LSBFirst;
  mImage->bitmap_bit_order = LSBFirst;
  return true;
}

void X11Presenter::Present(Window window, GC gc, const KitBitmap& surface, const IBox& box) {
  if (!surface.Bits()) return;
  // A box from -5 to 20 on a surface 100 wide becomes 0 to 20; a box wholly outside ends up empty
  // and is dropped.
  const int x0 = std::max(0, box.left), y0 = std::max(0, box.top);
  const int x1 = std::min(surface.Width(), box.right), y1 = std::min(surface.Height(), box.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  if (!EnsureImage(surface.Width(), surface.Height())) return;
  for (int y = y0; y < y1; ++y) {
    const uint32_t* src = surface.Row(y);
    auto* dst =
        reinterpret_cast<uint32_t*>(mImage->data + static_cast<long>(y) * mImage->bytes_per_line);
    for (int x = x0; x < x1; ++x) dst[x] = src[x] | 0xFF000000u;
  }
  const auto w = static_cast<unsigned>(x1 - x0), h = static_cast<unsigned>(y1 - y0);
  if (mShared) {
    XShmPutImage(mDisplay, window, gc, mImage, x0, y0, x0, y0, w, h, False);
    // The server reads the segment later; wait so the next pass does not write under it.
    XSync(mDisplay, False);
  } else {
    // Xlib takes the pixels out of the image during this call, so no wait is needed.
    XPutImage(mDisplay, window, gc, mImage, x0, y0, x0, y0, w, h);
  }
}

}  // namespace zelk::graphics
