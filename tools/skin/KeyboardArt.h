#pragma once

#include "tools/skin/KeyboardGeometry.h"
#include "tools/skin/Painter.h"
#include "tools/skin/Surface.h"

namespace zelk::skin {

// The keys: raised pictures the editor draws over the panel, and the pressed (darker, sunken)
// look printed on the panel underneath, which shows while a key is held.
class KeyboardArt {
public:
  explicit KeyboardArt(const KeyboardGeometry& geometry) : geometry(geometry) {}

  // Key k's raised picture, exactly its full-size rectangle, transparent around the key.
  Surface RaisedKey(int key) const;
  // Every key in its pressed look, drawn on the panel in panel coordinates.
  void DrawPressedKeys(const Painter& p) const;

private:
  void DrawKey(const Painter& p, int key, bool raised) const;
  void DrawNeighbourShadows(const Painter& p, int key) const;

  const KeyboardGeometry& geometry;
};

}  // namespace zelk::skin
