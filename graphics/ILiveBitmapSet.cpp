/*
 * Keeps a locked list of bitmaps in which the number of entries for a handle serves as its
 * reference count. Add appends an entry, Release removes one and deletes the bitmap with the last,
 * and the destructor deletes what remains.
 */
#include "graphics/ILiveBitmapSet.h"

#include <cstring>

#include "graphics/kit/KitBitmap.h"

using zelk::platform::ILockGuard;

namespace zelk::graphics {

ILiveBitmapSet::~ILiveBitmapSet() {
  // A handle retained twice is deleted once.
  for (int i = 0; i < mBitmaps.Count(); ++i) {
    KitBitmap* bitmap = mBitmaps[i];
    if (!bitmap) continue;
    // Later copies are nulled before the delete, and the null check above then skips them.
    for (int j = i + 1; j < mBitmaps.Count(); ++j) {
      if (mBitmaps[j] == bitmap) mBitmaps[j] = nullptr;
    }
    delete bitmap;
  }
}

void ILiveBitmapSet::Add(KitBitmap* bitmap) {
  if (!bitmap) return;
  ILockGuard guard(mLock);
  mBitmaps.Add(bitmap);
}

bool ILiveBitmapSet::Contains(const KitBitmap* bitmap) {
  if (!bitmap) return false;
  ILockGuard guard(mLock);
  for (int i = 0; i < mBitmaps.Count(); ++i) {
    if (mBitmaps[i] == bitmap) return true;
  }
  return false;
}

bool ILiveBitmapSet::Release(KitBitmap* bitmap) {
  if (!bitmap) return false;
  {
    ILockGuard guard(mLock);
    const int n = mBitmaps.Count();
    int at = 0;
    while (at < n && mBitmaps[at] != bitmap) ++at;
    if (at == n) return false;
    // Closes the gap and keeps the order: with 5 entries and at 1, three pointers move down.
    std::memmove(static_cast<void*>(mBitmaps.Data() + at), mBitmaps.Data() + at + 1,
                 static_cast<std::size_t>(n - at - 1) * sizeof(KitBitmap*));
    mBitmaps.Resize(n - 1);
    // Entries before this position were already compared, so the search for another copy starts
    // here.
    for (int i = at; i < n - 1; ++i) {
      if (mBitmaps[i] == bitmap) return false;
    }
  }
  delete bitmap;
  return true;
}

}  // namespace zelk::graphics
