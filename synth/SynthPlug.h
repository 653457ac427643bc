#pragma once

#include "plug/IPlugVST.h"

// The synthesizer as a VST 2.4 instrument: its identity, 58 parameters, the factory bank and
// its state chunk.
class SynthPlug : public IPlugVST {
public:
  static constexpr int kNumPresets = 100;
  static constexpr int kVendorVersion = 0x10201;  // 1.2.1
  static constexpr int kUniqueID = 0x5A656C6B;    // 'Zelk'
  static constexpr int kVendorID = 0x5661726E;    // 'Varn'
  // Marks the program chunk's parameter list; 1000 and above are read.
  static constexpr int32_t kStateMarker = 1001;

  explicit SynthPlug(audioMasterCallback host);

  bool SaveState(IStateBlob& blob) override;
  int LoadState(const IStateBlob& blob, int pos) override;

private:
  void DefineParams();
  void FillFactoryBank();
};
