#pragma once

#include "editor/SkinImages.h"
#include "graphics/ISkinWorkshop.h"
#include "plug/ILock.h"

namespace zelk::editor {

// The full-size and 75 % skin that every instance draws with when the build linked none in:
// prepared once, through the first caller's workshop, composed 75 % keys included, and kept
// for the life of the store. Later callers get the same records, so no instance composes keys
// of its own.
class SharedSkin {
public:
  // The store every instance of the process shares.
  static SharedSkin& Process();

  // The prepared skin; the first call prepares it (under the store's lock, which a second
  // caller waits on) through workshop.
  const SkinImages& Get(graphics::ISkinWorkshop& workshop);

private:
  platform::ILock mLock;
  bool mPrepared = false;
  SkinImages mSkin;
};

}  // namespace zelk::editor
