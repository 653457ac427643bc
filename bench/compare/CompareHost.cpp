// zelk-compare: renders one workload through any VST 2 plug-in and prints its cost, so Zelk and
// another synthesizer can be measured by the same host in the same way. Notes are held from the
// first block; with --automate the cutoff and resonance parameters move every block.
//
//   zelk-compare PLUGIN --voices N [--seconds S] [--program NAME] [--set NAME=VALUE]...
//                [--automate CUTOFF_NAME,RESONANCE_NAME]
//
// Output, one line: frames voices cpu_ns wall_ns (all of the process calls together).
// Under callgrind, --toggle-collect=zelk_compare_process limits counting to the process calls.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "tools/render/host/HostCallback.h"
#include "tools/render/host/HostError.h"
#include "tools/render/host/VstEventList.h"
#include "tools/render/host/VstPlugin.h"

using zelk::render::HostCallback;
using zelk::render::HostError;
using zelk::render::VstEventList;
using zelk::render::VstPlugin;

namespace {

constexpr int kBlock = 512;
constexpr double kSampleRate = 44100.0;

struct Options {
  std::string plugin;
  int voices = 1;
  double seconds = 10.0;
  std::string program;
  std::vector<std::pair<std::string, float>> settings;
  std::string cutoffName;
  std::string resonanceName;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "zelk-compare: %s\n", message.c_str());
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail("missing value after " + a);
      return argv[++i];
    };
    if (a == "--voices") {
      o.voices = std::atoi(value().c_str());
    } else if (a == "--seconds") {
      o.seconds = std::atof(value().c_str());
    } else if (a == "--program") {
      o.program = value();
    } else if (a == "--set") {
      const std::string s = value();
      const auto eq = s.find('=');
      if (eq == std::string::npos) Fail("--set needs NAME=VALUE, got '" + s + "'");
      o.settings.emplace_back(s.substr(0, eq), std::strtof(s.c_str() + eq + 1, nullptr));
    } else if (a == "--automate") {
      const std::string s = value();
      const auto comma = s.find(',');
      if (comma == std::string::npos) Fail("--automate needs CUTOFF,RESONANCE");
      o.cutoffName = s.substr(0, comma);
      o.resonanceName = s.substr(comma + 1);
    } else if (o.plugin.empty() && a.rfind("--", 0) != 0) {
      o.plugin = a;
    } else {
      Fail("unknown argument '" + a + "'");
    }
  }
  if (o.plugin.empty()) Fail("no plug-in given");
  if (o.voices < 1 || o.voices > 16) Fail("--voices must be 1..16");
  if (!(o.seconds > 0.0)) Fail("--seconds must be positive");
  return o;
}

int32_t FindParam(VstPlugin& plugin, const std::string& name) {
  for (int32_t i = 0; i < plugin.NumParams(); ++i) {
    if (plugin.ParamName(i) == name) return i;
  }
  Fail("plug-in has no parameter named '" + name + "'");
}

int64_t Nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

// The only code counted under callgrind: kept out of line and unmangled so it can be named.
extern "C" __attribute__((noipa)) void zelk_compare_process(AEffect* effect, float** outputs,
                                                            int frames) {
  effect->processReplacing(effect, nullptr, outputs, frames);
}

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  try {
    HostCallback host;
    VstPlugin plugin(o.plugin, host, kSampleRate, kBlock);
    if (!o.program.empty()) {
      const std::vector<std::string> names = plugin.ProgramNames();
      int32_t found = -1;
      for (std::size_t i = 0; i < names.size() && found < 0; ++i) {
        if (names[i] == o.program) found = static_cast<int32_t>(i);
      }
      if (found < 0) Fail("plug-in has no program named '" + o.program + "'");
      plugin.SetProgram(found);
    }
    for (const auto& [name, v] : o.settings) plugin.SetParam(FindParam(plugin, name), v);
    const bool automate = !o.cutoffName.empty();
    const int32_t cutoff = automate ? FindParam(plugin, o.cutoffName) : -1;
    const int32_t resonance = automate ? FindParam(plugin, o.resonanceName) : -1;

    plugin.Resume();
    std::vector<std::vector<float>> channels(plugin.NumOutputs(), std::vector<float>(kBlock));
    std::vector<float*> outputs;
    for (auto& c : channels) outputs.push_back(c.data());

    VstEventList events;
    for (int v = 0; v < o.voices; ++v) {
      const uint8_t on[3] = {0x90, static_cast<uint8_t>(40 + 2 * v), 100};
      events.AddMidi(0, on, 3);
    }
    plugin.Dispatch(effProcessEvents, 0, 0, events.Events());

    const int blocks = static_cast<int>(o.seconds * kSampleRate / kBlock);
    double peak = 0.0;
    int64_t cpu = 0;
    int64_t wall = 0;
    for (int b = 0; b < blocks; ++b) {
      if (automate) {
        // A slow sweep over the upper cutoff range with the resonance moving against it.
        const double t = 0.5 + 0.5 * std::sin(b * 0.05);
        plugin.SetParam(cutoff, static_cast<float>(0.3 + 0.6 * t));
        plugin.SetParam(resonance, static_cast<float>(0.6 - 0.4 * t));
      }
      const int64_t c0 = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
      const int64_t w0 = Nanoseconds(CLOCK_MONOTONIC);
      zelk_compare_process(plugin.Effect(), outputs.data(), kBlock);
      wall += Nanoseconds(CLOCK_MONOTONIC) - w0;
      cpu += Nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
      for (float s : channels[0]) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    plugin.Suspend();
    if (peak == 0.0) Fail("the plug-in stayed silent: the workload measures nothing");
    std::printf("%lld %d %lld %lld\n", static_cast<long long>(blocks) * kBlock, o.voices,
                static_cast<long long>(cpu), static_cast<long long>(wall));
  } catch (const HostError& e) {
    Fail(e.what());
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  return 0;
}
