/*
 * Fills one process-wide skin at the first request; the flag, tested and set under the lock, keeps
 * it unchanged afterwards.
 */
#include "editor/SharedSkin.h"

#include "editor/PrepareSkinImages.h"

using zelk::platform::ILockGuard;

namespace zelk::editor {

SharedSkin& SharedSkin::Process() {
  static SharedSkin store;
  return store;
}

const SkinImages& SharedSkin::Get(graphics::ISkinWorkshop& workshop) {
  ILockGuard guard(mLock);
  if (!mPrepared) {
    PrepareSkinImages(workshop, mSkin);
    mPrepared = true;
  }
  return mSkin;
}

}  // namespace zelk::editor
