/*
 * Reads the little-endian words at the front of a chunk to tell whether it can be Zelk's, each
 * time checking the length before a word is read.
 */
#include "tools/render/cli/ZelkChunk.h"

#include "plug/IStateBlob.h"
#include "tools/render/host/VstPlugin.h"

using zelk::plug::IStateBlob;

namespace zelk::render {

namespace {
// Little-endian, as IStateBlob writes.
int32_t WordAt(const std::vector<uint8_t>& data, std::size_t at) {
  // The top byte is widened to unsigned before its shift, as a byte of 128 or more would run into
  // int's sign bit.
  return static_cast<int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                              static_cast<uint32_t>(data[at + 3]) << 24);
}
}  // namespace

bool ZelkChunk::IsZelk(const VstPlugin& plugin) { return plugin.Effect()->uniqueID == kUniqueId; }

bool ZelkChunk::Recognised(const std::vector<uint8_t>& data) {
  // Magic, format version, then the marker.
  return data.size() >= 12 && WordAt(data, 0) == IStateBlob::kChunkMagic &&
         WordAt(data, 8) >= kOldestMarker;
}

bool ZelkChunk::RecognisedBank(const std::vector<uint8_t>& data) {
  return data.size() >= 8 && WordAt(data, 0) == IStateBlob::kChunkMagic &&
         WordAt(data, 4) >= IStateBlob::kChunkVersion;
}

}  // namespace zelk::render
