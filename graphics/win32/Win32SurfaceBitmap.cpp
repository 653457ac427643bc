/*
 * Backs a surface with a GDI bitmap section and follows size requests both before and after that
 * storage exists. Resize just records the size until MakeStorage has run; from then on a new size
 * goes through Release and Allocate, so the old pixels are lost and pointers from Bits go stale.
 */
#include "graphics/win32/Win32SurfaceBitmap.h"

#include <windows.h>

namespace zelk::graphics {

Win32SurfaceBitmap::Win32SurfaceBitmap(int width, int height) { Resize(width, height); }

Win32SurfaceBitmap::~Win32SurfaceBitmap() {
  Release();
  if (mDc) DeleteDC(static_cast<HDC>(mDc));
}

void Win32SurfaceBitmap::MakeStorage() const {
  // The flag is set before anything can fail, so the accessors do not retry a failed attempt. The
  // size goes to 0 x 0 below, and Allocate sets it again on success.
  mMade = true;
  mDc = CreateCompatibleDC(nullptr);
  const int width = mWidth, height = mHeight;
  mWidth = mHeight = 0;
  if (width > 0 && height > 0) Allocate(width, height);
}

void Win32SurfaceBitmap::Release() const {
  if (mSection) {
    // GDI does not delete a bitmap that is still selected into a context.
    SelectObject(static_cast<HDC>(mDc), static_cast<HGDIOBJ>(mPrevious));
    DeleteObject(static_cast<HGDIOBJ>(mSection));
  }
  mSection = mPrevious = nullptr;
  mBits = nullptr;
  mWidth = mHeight = 0;
}

bool Win32SurfaceBitmap::Resize(int width, int height) {
  if (mMade && width == mWidth && height == mHeight && (mBits || width == 0)) return true;
  Release();
  if (width <= 0 || height <= 0) return width == 0 && height == 0;
  if (!mMade) {
    mWidth = width;
    mHeight = height;
    return true;
  }
  return Allocate(width, height);
}

bool Win32SurfaceBitmap::Allocate(int width, int height) const {
  if (!mDc) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as the kit expects
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section =
      CreateDIBSection(static_cast<HDC>(mDc), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section || !bits) {
    if (section) DeleteObject(section);
    return false;
  }
  mSection = section;
  mPrevious = SelectObject(static_cast<HDC>(mDc), section);
  mBits = static_cast<uint32_t*>(bits);
  mWidth = width;
  mHeight = height;
  return true;
}

KitSurfaceBitmap* NewKitSurfaceBitmap(int width, int height) {
  return new Win32SurfaceBitmap(width, height);
}

}  // namespace zelk::graphics
