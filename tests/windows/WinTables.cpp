// zelk-wintables.exe: the wavetables a Windows build links in, made on the building machine,
// against the ones its own arithmetic computes at run time (x87 in the 32-bit build), bit for
// bit; the bank must read the linked ones. Run under Wine by scripts/test-windows.sh.
#include <cstring>
#include <span>
#include <vector>

#include "synth/engine/voice/EmbeddedWaveTables.h"
#include "synth/engine/voice/WaveTableBank.h"
#include "tests/windows/CheckLog.h"

int main() {
  using zelk::engine::WaveTableBank;
  zelk::CheckLog log("wavetables");
  const std::span<const float> linked = zelk::engine::EmbeddedWaveTables();
  const std::vector<float> computed = WaveTableBank::ComputeTables();
  if (log.Expect(linked.size() == computed.size(), "the tables are linked in",
                 zelk::Printf("%zu floats linked, %zu computed", linked.size(), computed.size()))) {
    log.Expect(std::memcmp(linked.data(), computed.data(), computed.size() * sizeof(float)) == 0,
               "the linked tables are the computed ones, bit for bit");
    log.Expect(
        (WaveTableBank::Shared().Tables() == linked.data()) == !WaveTableBank::kCopiesLinkedTables,
        "the bank reads them in place");
  }
  return log.Finish();
}
