#pragma once

#include "plug/HeapBuffer.h"
#include "plug/ILock.h"

namespace zelk::graphics {

class KitBitmap;

// The kit bitmaps owned by the process-wide skin stores. A cache record is valid only while its
// bitmap is in this set. The set deletes what it still holds when the process ends.
class ILiveBitmapSet {
public:
  ILiveBitmapSet() = default;
  ~ILiveBitmapSet();
  ILiveBitmapSet(const ILiveBitmapSet&) = delete;
  ILiveBitmapSet& operator=(const ILiveBitmapSet&) = delete;

  // Appends without a duplicate check; null is ignored.
  void Add(KitBitmap* bitmap);
  bool Contains(const KitBitmap* bitmap);
  // Drops the first entry of the bitmap and deletes the bitmap when that was its last entry
  // (a handle retained twice must not be left dangling). True when it was deleted.
  bool Release(KitBitmap* bitmap);

private:
  platform::ILock mLock;
  plug::HeapArray<KitBitmap*> mBitmaps{4096};
};

}  // namespace zelk::graphics
