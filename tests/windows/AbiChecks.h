#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/windows/CheckLog.h"
#include "tests/windows/PluginModule.h"

namespace zelk {

// What a host relies on, checked through the exported entry points and the AEffect callbacks of
// a loaded plug-in DLL, each group on a fresh instance. The groups work against whatever
// plug-in the DLL holds; Zelk's own identity and factory state are checked when it is Zelk.
class AbiChecks {
public:
  AbiChecks(const PluginModule& module, CheckLog& log);

  void Exports();
  void Identity();
  void Parameters();
  void Programs();
  void Chunks();
  void Processing();

  // The bank chunk of a fresh instance; empty when there is none.
  std::vector<uint8_t> FreshBankChunk();
  // The bank chunk another build made: byte for byte this build's, and accepted by it.
  void PeerChunk(const std::vector<uint8_t>& peer, const std::string& peerName);

private:
  CheckLog& mLog;
  PluginModule::Entry mEntry;
  PluginModule::Entry mMain;
};

}  // namespace zelk
