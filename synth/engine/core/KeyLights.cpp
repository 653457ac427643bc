/*
 * Tracks which keys may be lit, so that turning everything off notifies the editor only about
 * those keys.
 */
#include "synth/engine/core/KeyLights.h"

namespace zelk::engine {

void KeyLights::Show(int key, bool on) {
  mMaybeLit.set(static_cast<std::size_t>(key), on);
  mHooks.ShowKeyState(key, on);
}

void KeyLights::AllOff() {
  if (mMaybeLit.none()) return;
  for (int key = 0; key < kKeys; ++key) {
    if (MaybeLit(key)) mHooks.ShowKeyState(key, false);
  }
  mMaybeLit.reset();
}

}  // namespace zelk::engine
