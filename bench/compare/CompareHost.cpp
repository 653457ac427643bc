// zelk-compare: renders one workload through any VST 2 plug-in and prints its cost, so Zelk and
// another synthesizer can be measured by the same host in the same way. Notes are held from the
// first block; with --automate the named parameters (a comma-separated list) move every block.
//
//   zelk-compare PLUGIN --voices N [--seconds S] [--block FRAMES] [--program NAME]
//                [--set NAME=VALUE]... [--automate NAME[,NAME]...]
//
// Output, one line beginning "result": frames voices cpu_ns wall_ns (all of the process calls
// together; a plug-in may print lines of its own).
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

constexpr int kMaxBlock = 8192;
constexpr double kSampleRate = 44100.0;

struct Options {
  std::string plugin;
  int voices = 1;
  double seconds = 10.0;
  int block = 512;
  std::string program;
  std::vector<std::pair<std::string, float>> settings;
  std::vector<std::string> automated;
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
    } else if (a == "--block") {
      o.block = std::atoi(value().c_str());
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
      for (std::size_t from = 0; from <= s.size();) {
        const std::size_t comma = std::min(s.find(',', from), s.size());
        if (comma == from) Fail("--automate needs NAME[,NAME]...");
        o.automated.push_back(s.substr(from, comma - from));
        from = comma + 1;
      }
    } else if (o.plugin.empty() && a.rfind("--", 0) != 0) {
      o.plugin = a;
    } else {
      Fail("unknown argument '" + a + "'");
    }
  }
  if (o.plugin.empty()) Fail("no plug-in given");
  if (o.voices < 1 || o.voices > 16) Fail("--voices must be 1..16");
  if (!(o.seconds > 0.0)) Fail("--seconds must be positive");
  if (o.block < 1 || o.block > kMaxBlock) Fail("--block must be 1..8192");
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
    VstPlugin plugin(o.plugin, host, kSampleRate, o.block);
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
    std::vector<int32_t> automated;
    for (const std::string& name : o.automated) automated.push_back(FindParam(plugin, name));

    plugin.Resume();
    std::vector<std::vector<float>> channels(plugin.NumOutputs(), std::vector<float>(o.block));
    std::vector<float*> outputs;
    for (auto& c : channels) outputs.push_back(c.data());

    VstEventList events;
    for (int v = 0; v < o.voices; ++v) {
      const uint8_t on[3] = {0x90, static_cast<uint8_t>(40 + 2 * v), 100};
      events.AddMidi(0, on, 3);
    }
    plugin.Dispatch(effProcessEvents, 0, 0, events.Events());

    const int blocks = static_cast<int>(o.seconds * kSampleRate / o.block);
    double peak = 0.0;
    int64_t cpu = 0;
    int64_t wall = 0;
    for (int b = 0; b < blocks; ++b) {
      // A slow sweep over the upper part of each range, the second parameter against the first.
      const double t = 0.5 + 0.5 * std::sin(b * 0.05 * o.block / 512.0);
      for (std::size_t k = 0; k < automated.size(); ++k) {
        const double v = (k % 2 == 0) ? 0.3 + 0.6 * t : 0.6 - 0.4 * t;
        plugin.SetParam(automated[k], static_cast<float>(v));
      }
      const int64_t c0 = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
      const int64_t w0 = Nanoseconds(CLOCK_MONOTONIC);
      zelk_compare_process(plugin.Effect(), outputs.data(), o.block);
      wall += Nanoseconds(CLOCK_MONOTONIC) - w0;
      cpu += Nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
      for (float s : channels[0]) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    plugin.Suspend();
    if (peak == 0.0) Fail("the plug-in stayed silent: the workload measures nothing");
    std::printf("result %lld %d %lld %lld\n", static_cast<long long>(blocks) * o.block, o.voices,
                static_cast<long long>(cpu), static_cast<long long>(wall));
  } catch (const HostError& e) {
    Fail(e.what());
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  return 0;
}
