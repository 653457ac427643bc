#pragma once

#include <bitset>

#include "synth/engine/core/EditorHooks.h"

namespace zelk::engine {

// The keys the editor may show lit: the engine's own key states pass through here, and the
// editor's keyboard marks the keys it lit itself. Turning every key off then tells the editor
// only about those keys, instead of all 128 at every reset.
class KeyLights {
public:
  static constexpr int kKeys = 128;

  explicit KeyLights(EditorHooks& hooks) : mHooks(hooks) {}

  // key 0..127.
  void Show(int key, bool on);
  // A key the editor's keyboard lit or released itself.
  void MarkShownByEditor(int key) { mMaybeLit.set(static_cast<std::size_t>(key)); }
  void AllOff();
  bool MaybeLit(int key) const { return mMaybeLit.test(static_cast<std::size_t>(key)); }

private:
  EditorHooks& mHooks;
  std::bitset<kKeys> mMaybeLit;
};

}  // namespace zelk::engine
