#include "tests/engine/EngineTestPlug.h"

#include "synth/ParamTable.h"
#include "synth/PlugSetup.h"

EngineTestPlug::EngineTestPlug(audioMasterCallback host)
    : IPlugVST(host, kParamCount, "0-2", 100, "engine test", "", "", 1, 1, 1, 0, true, true, true),
      engine(*this, *this) {
  DefineParamsFromTable(*this);
  FillFactoryBank(*this);
}

void EngineTestPlug::ResetProcessing() { engine.ResetProcessing(); }
void EngineTestPlug::ParamChanged(int paramIndex) { engine.ParamChanged(paramIndex); }
void EngineTestPlug::RenderBlock(double**, double** outputs, int frames) {
  engine.RenderBlock(outputs, frames);
}
void EngineTestPlug::HandleMidiEvent(const IMidiEvent& event) { engine.HandleMidiEvent(event); }
