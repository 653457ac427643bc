#include "synth/SynthPlug.h"

#include "synth/FactoryBank.h"
#include "synth/ParamTable.h"

SynthPlug::SynthPlug(audioMasterCallback host)
    : IPlugVST(host, kParamCount, "0-1 0-2", kNumPresets, "Zelk (no SSE2)", "", "Varno",
               kVendorVersion, kUniqueID, kVendorID, 0, true, true, true) {
  DefineParams();
  FillFactoryBank();
  LoadPresetByName("Accept No Substitute");
}

void SynthPlug::DefineParams() {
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
}

void SynthPlug::FillFactoryBank() {
  for (const FactoryPreset& preset : FactoryBank()) {
    const std::vector<ParamPair> listed = ListedPairs(preset);
    std::vector<PresetPair> pairs;
    pairs.reserve(listed.size());
    for (const ParamPair& pair : listed) pairs.push_back({pair.index, pair.value});
    AddPresetFromPairs(preset.name, static_cast<int>(pairs.size()), pairs.data());
  }
}

bool SynthPlug::SaveState(IStateBlob& blob) {
  ILockGuard guard(InstanceLock());
  return blob.PutInt(kStateMarker) && SerializeParams(blob);
}

// A marker below 1000 loads nothing (0); data that ends before the marker, or before the
// extra word that marker 1000 carries, is malformed (-1).
int SynthPlug::LoadState(const IStateBlob& blob, int pos) {
  ILockGuard guard(InstanceLock());
  int32_t marker = 0;
  pos = blob.GetInt(&marker, pos);
  if (pos < 0) return -1;
  if (marker < 1000) return 0;
  if (marker == 1000) {
    int32_t skipped = 0;
    pos = blob.GetInt(&skipped, pos);
    if (pos < 0) return -1;
  }
  return UnserializeParams(blob, pos);
}
