#pragma once

#include "tools/skin/Surface.h"

#include <map>
#include <string>

namespace zelk::skin {

// The review sheet: the panel composed with every control's picture at its widget box, plain and
// labelled, at full size and at 75 %, then every image at full size with strips shown as a few
// frames.
class ContactSheet {
public:
  using ImageSet = std::map<std::string, Surface>;

  static Surface Build(const ImageSet& images);

private:
  // The panel as the editor shows it at full size, with sample values on the controls.
  static Surface Compose(const ImageSet& images, bool labelled);
};

}  // namespace zelk::skin
