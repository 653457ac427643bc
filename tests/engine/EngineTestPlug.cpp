#include "tests/engine/EngineTestPlug.h"

#include "synth/FactoryBank.h"
#include "synth/ParamTable.h"

EngineTestPlug::EngineTestPlug(audioMasterCallback host)
    : IPlugVST(host, kParamCount, "0-2", 100, "engine test", "", "", 1, 1, 1, 0, true, true, true),
      engine(*this, *this) {
  for (const ParamRow& row : ParamTable()) {
    IParamDef* param = ParamAt(row.index);
    switch (row.kind) {
      case ParamKind::Double:
        param->DefineDouble(row.name, row.defaultValue, row.min, row.max, row.step, row.label);
        break;
      case ParamKind::Int:
        param->DefineInt(row.name, row.defaultValue, row.min, row.max, row.label);
        break;
      case ParamKind::Enum:
        param->DefineEnum(row.name, row.defaultValue, static_cast<int>(row.max) + 1);
        for (const ValueText& text : row.valueTexts) param->AddValueText(text.value, text.text);
        break;
      case ParamKind::Bool:
        param->DefineBool(row.name, row.defaultValue != 0.0);
        break;
    }
    param->SetCurve(row.curve);
  }
  for (const FactoryPreset& preset : FactoryBank()) {
    std::vector<PresetPair> pairs;
    for (const ParamPair& pair : ListedPairs(preset)) pairs.push_back({pair.index, pair.value});
    AddPresetFromPairs(preset.name, static_cast<int>(pairs.size()), pairs.data());
  }
}

void EngineTestPlug::ResetProcessing() { engine.ResetProcessing(); }
void EngineTestPlug::ParamChanged(int paramIndex) { engine.ParamChanged(paramIndex); }
void EngineTestPlug::RenderBlock(double**, double** outputs, int frames) {
  engine.RenderBlock(outputs, frames);
}
void EngineTestPlug::HandleMidiEvent(const IMidiEvent& event) { engine.HandleMidiEvent(event); }
