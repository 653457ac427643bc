#pragma once

#include <memory>

#include "tests/tools/render/ProbeObservations.h"
#include "tools/render/host/HostCallback.h"
#include "tools/render/host/VstPlugin.h"

namespace zelk {

// The probe plug-in loaded in this process, with access to what it observed.
struct ProbeHost {
  explicit ProbeHost(int32_t blockSize = 100, double sampleRate = 48000)
      : plugin(PROBE_PLUGIN_PATH, host, sampleRate, blockSize) {}

  const ProbeObservations& Seen() const {
    return *reinterpret_cast<const ProbeObservations*>(
        plugin.Dispatch(effVendorSpecific, kProbeVendorIndex));
  }

  zelk::render::HostCallback host;
  zelk::render::VstPlugin plugin;
};

}  // namespace zelk
