/*
 * Copies the constant parameter table and factory bank into a plug-in through the framework's own
 * definition and preset calls.
 */
#include "synth/PlugSetup.h"

#include <vector>

#include "plug/IPlugBase.h"
#include "synth/FactoryBank.h"
#include "synth/ParamTable.h"

using zelk::plug::IParamDef;
using zelk::plug::IPlugBase;

namespace zelk::synth {

void DefineParamsFromTable(IPlugBase& plug) {
  for (const ParamRow& row : ParamTable()) {
    IParamDef* param = plug.ParamAt(row.index);
    switch (row.kind) {
      case ParamKind::kDouble:
        param->DefineDouble(row.name, row.defaultValue, row.min, row.max, row.step, row.label);
        break;
      case ParamKind::kInt:
        param->DefineInt(row.name, row.defaultValue, row.min, row.max, row.label);
        break;
      case ParamKind::kEnum:
        // The row's max is the highest value, so voice mode's 7 becomes a count of 8.
        param->DefineEnum(row.name, row.defaultValue, static_cast<int>(row.max) + 1);
        for (const ValueText& text : row.valueTexts) param->AddValueText(text.value, text.text);
        break;
      case ParamKind::kBool:
        param->DefineBool(row.name, row.defaultValue != 0.0);
        break;
    }
    param->SetCurve(row.curve);
  }
}

void FillFactoryBank(IPlugBase& plug) {
  for (const FactoryPreset& preset : FactoryBank()) {
    // A fresh list for each preset keeps pairs from carrying over into the next one.
    std::vector<IPlugBase::PresetPair> pairs;
    for (const ParamPair& pair : ListedPairs(preset)) pairs.push_back({pair.index, pair.value});
    // A preset of shape kNoParams comes here with a count of 0 and still fills a slot, which then
    // holds the defaults.
    plug.AddPresetFromPairs(preset.name, static_cast<int>(pairs.size()), pairs.data());
  }
}

}  // namespace zelk::synth
