#pragma once

#include <cstdint>
#include <vector>

namespace zelk::render {

class VstPlugin;

// What Zelk's own program chunks start with: the chunk header its plug-in writes (magic and
// format version, plug/IStateBlob) and the marker of its parameter list, 1000 or above
// (synth/SynthPlug). Zelk loads nothing from data without them and keeps the sound it has, so
// zelk-render refuses such a file for Zelk; another plug-in's chunks are its own business.
class ZelkChunk {
public:
  // AEffect::uniqueID of Zelk, 'Zelk'.
  static constexpr int32_t kUniqueId = 0x5A656C6B;
  static constexpr int32_t kOldestMarker = 1000;

  static bool IsZelk(const VstPlugin& plugin);
  static bool Recognised(const std::vector<uint8_t>& data);
  // A bank chunk: the header with a format version Zelk reads as a bank.
  static bool RecognisedBank(const std::vector<uint8_t>& data);
};

}  // namespace zelk::render
