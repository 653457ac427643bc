/*
 * Builds the plug-in that the panel tests run against, with its parameters, prepared skin images
 * and a full-size editor with keyboard.
 */
#include "tests/editor/panel/EditorTestPlug.h"

#include "synth/ParamTable.h"
#include "synth/PlugSetup.h"
#include "tests/editor/panel/SkinTestWindow.h"

using zelk::graphics::IWidget;
using zelk::plug::IPlugBase;
using zelk::synth::DefineParamsFromTable;

namespace zelk {

EditorTestPlug::EditorTestPlug(bool attachEditor)
    : RecordingPlugBase(kParamCount, "0-2", 1, "Editor Test", "", "Varno", 0x10201, 0x5A656C6B,
                        0x5661726E, 0, true, true, true),
      window(new SkinTestWindow(this)),
      side(this, this) {
  DefineParamsFromTable(*this);
  side.PrepareSkinImages(*window);
  side.BuildEditor(window, true, true);
  if (attachEditor) {
    AttachEditor(window);
  } else {
    // An editor that is never attached must still be freed, so this pointer owns it.
    unattached.reset(window);
  }
}

// Defined here, where SkinTestWindow is complete, as the unique_ptr needs to delete it.
EditorTestPlug::~EditorTestPlug() = default;

IWidget* EditorTestPlug::Widget(int index) { return window->WidgetAt(index); }

}  // namespace zelk
