#pragma once

#include "graphics/ISkinBitmap.h"
#include "plug/HeapBuffer.h"
#include "plug/ILock.h"

namespace zelk::graphics {

// One process-wide cache of skin bitmaps: parallel lists of keys and records, searched
// linearly, one entry added per miss. Callers hold Lock() for the whole lookup-or-build step,
// so a second caller for the same key waits and then finds the built entry. Key is a plain
// record with operator== and a `source` handle (null when the key names no bitmap).
template <typename Key>
class ISkinCache {
public:
  platform::ILock& Lock() { return mLock; }

  // Index of the key, or -1.
  int Find(const Key& key) const {
    for (int i = 0; i < mKeys.Count(); ++i) {
      if (mKeys[i] == key) return i;
    }
    return -1;
  }

  // Appends the key with an empty record; -1 when the lists cannot grow.
  int Append(const Key& key) {
    if (!mKeys.Add(key)) return -1;
    if (!mRecords.Add(ISkinBitmap{})) {
      mKeys.Resize(mKeys.Count() - 1);
      return -1;
    }
    return mKeys.Count() - 1;
  }

  ISkinBitmap& Record(int index) { return mRecords[index]; }

  // After a bitmap is destroyed its address may be reused: no record or key may keep it.
  void Forget(const KitBitmap* bitmap) {
    platform::ILockGuard guard(mLock);
    for (int i = 0; i < mKeys.Count(); ++i) {
      if (mRecords[i].bitmap == bitmap) mRecords[i].bitmap = nullptr;
      if (mKeys[i].source == bitmap) mKeys[i].source = nullptr;
    }
  }

private:
  platform::ILock mLock;
  plug::HeapArray<Key> mKeys{4096};
  plug::HeapArray<ISkinBitmap> mRecords{4096};
};

}  // namespace zelk::graphics
