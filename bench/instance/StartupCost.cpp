// zelk-startup-cost: what opening a VST 2 plug-in costs a host, from a process that has not
// loaded it yet, so Zelk and another synthesizer are measured the same way.
//
//   zelk-startup-cost PLUGIN [--instances N]     (N >= 2, default 8)
//
// Each instance is loaded through the library's entry point, opened, given the sample rate and
// block size and switched on. The first instance's time includes loading the library. Memory
// is the process's resident set (VmRSS) before and after.
//
// Output, one line: first_ms second_ms first_rss_kb further_rss_kb (the mean resident growth
// per instance after the first).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "bench/instance/ResidentMemory.h"
#include "tools/render/host/HostCallback.h"
#include "tools/render/host/HostError.h"
#include "tools/render/host/VstPlugin.h"

using zelk::bench::ResidentKilobytes;
using zelk::render::HostCallback;
using zelk::render::HostError;
using zelk::render::VstPlugin;

namespace {

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "zelk-startup-cost: %s\n", message.c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  int instances = 8;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--instances" && i + 1 < argc) {
      instances = std::atoi(argv[++i]);
    } else if (path.empty() && a.rfind("--", 0) != 0) {
      path = a;
    } else {
      Fail("unknown argument '" + a + "'");
    }
  }
  if (path.empty() || instances < 2) Fail("usage: zelk-startup-cost PLUGIN [--instances N>=2]");
  using Clock = std::chrono::steady_clock;
  try {
    std::vector<std::unique_ptr<HostCallback>> hosts;
    std::vector<std::unique_ptr<VstPlugin>> plugins;
    std::vector<double> ms;
    std::vector<long> rss{ResidentKilobytes()};
    for (int i = 0; i < instances; ++i) {
      hosts.push_back(std::make_unique<HostCallback>());
      const auto t0 = Clock::now();
      plugins.push_back(std::make_unique<VstPlugin>(path, *hosts.back(), 44100.0, 512));
      plugins.back()->Resume();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      rss.push_back(ResidentKilobytes());
    }
    std::printf("%.3f %.3f %ld %ld\n", ms[0], ms[1], rss[1] - rss[0],
                (rss.back() - rss[1]) / (instances - 1));
  } catch (const HostError& e) {
    Fail(e.what());
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  return 0;
}
