#pragma once

#include "editor/IFrameWidget.h"
#include "plug/IParamDef.h"

namespace zelk::editor {

class SynthEditor;

// Chooses the editor's view. The left half of the picture toggles the size; the right half
// toggles the keyboard strip, its upper half choosing full size and its lower half the small
// one (75 %, or 150 % among the large views). A right press opens the list of every size.
class ViewSelector : public IFrameWidget {
public:
  ViewSelector(SynthEditor* editor, plug::IPlugBase* plug, int x, int y,
               const graphics::ISkinBitmap& strip, bool fullSize, bool keyboard);

  // Rebuilds the editor, which deletes this widget.
  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  // A size picked from the list: rebuilds the editor, which deletes this widget.
  void SetFromUser(double normalized) override;

  // The frame strip's value for a view: frames 1 to 4 in the order of the views.
  static double ValueFor(bool fullSize, bool keyboard);

  uint8_t fullSize;
  uint8_t keyboard;
  SynthEditor* editor;
  // The sizes offered by the list, the current one as its value.
  plug::IParamDef sizes;
};

}  // namespace zelk::editor
