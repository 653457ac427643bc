/*
 * Fills the widget's whole box with mColour and passes on FillBox's result.
 */
#include "standalone/FilledBox.h"

#include "graphics/IGraphicsCore.h"

using zelk::graphics::IGraphicsCore;

namespace zelk::standalone {

bool FilledBox::Paint(IGraphicsCore* core) { return core->FillBox(mColour, box); }

}  // namespace zelk::standalone
