/*
 * Builds a working editor on a plug-in base that only records: parameters first, then skin images,
 * then the widgets that use both. The window then goes to the base, or to a unique_ptr when it
 * stays unattached.
 */
#include "tests/editor/EditorTestPlug.h"

#include "synth/ParamTable.h"
#include "synth/PlugSetup.h"
#include "tests/editor/SkinTestWindow.h"

EditorTestPlug::EditorTestPlug(bool attachEditor)
    : IPlugBase(kParamCount, "0-2", 1, "Editor Test", "", "Varno", 0x10201, 0x5A656C6B, 0x5661726E,
                0, true, true, true),
      window(new SkinTestWindow(this)),
      side(this, this) {
  DefineParamsFromTable(*this);
  side.PrepareSkinImages(*window);
  side.BuildEditor(window, true, true);
  if (attachEditor) {
    AttachEditor(window);
  } else {
    unattached.reset(window);
  }
}

// Defined here because the unique_ptr member needs the complete SkinTestWindow, which the header
// only forward-declares.
EditorTestPlug::~EditorTestPlug() = default;

void EditorTestPlug::NotifyHostOfParam(int paramIndex, double normalized) {
  edits.push_back(Edit{paramIndex, normalized});
}

void EditorTestPlug::HostTimeSignature(int* numerator, int* denominator) {
  *numerator = 4;
  *denominator = 4;
}

IWidget* EditorTestPlug::Widget(int index) { return window->WidgetAt(index); }
