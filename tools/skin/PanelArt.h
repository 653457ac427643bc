#pragma once

#include "tools/skin/KeyboardArt.h"
#include "tools/skin/PanelLayout.h"
#include "tools/skin/Painter.h"
#include "tools/skin/Surface.h"

namespace zelk::skin {

// The front panel, 1000 x 524: the plain one with printed captions and the labelled one whose
// captions are covered with handwritten tape, plus the pictures cut from it that the editor
// draws in place of the panel (the plugged-in cable and the pressed panic switch).
class PanelArt {
public:
  explicit PanelArt(const KeyboardArt& keys) : keys(keys) {}

  Surface Plain() const;
  // The plain panel with handwritten labels stuck over its captions.
  Surface Labelled(const Surface& plain) const;
  // The cable plugged into its socket along the top edge, over the panel (172 x 16).
  static Surface StereoCable(const Surface& panel);
  // The panic switch held down, over the panel (52 x 20).
  static Surface PanicPressed(const Surface& panel);

private:
  void Background(const Painter& p) const;
  void KeyboardStrip(const Painter& p) const;
  void Section(const Painter& p, const SectionSpec& s) const;
  void Control(const Painter& p, const ControlSpec& c) const;
  void Captions(const Painter& p) const;
  void Header(const Painter& p) const;

  const KeyboardArt& keys;
};

}  // namespace zelk::skin
