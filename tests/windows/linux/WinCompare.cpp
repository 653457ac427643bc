// zelk-wincompare: renders the audio workload through the Linux plug-in and compares the
// renders of other builds with it.
//
//   zelk-wincompare PLUGIN.so OUT.f32 NAME=RENDER.f32...
//
// OUT.f32 receives the Linux render; each NAME=RENDER.f32 is another build's render of the same
// workload (the Windows test host writes them). Closes with "audio across builds: N passed,
// N failed, N skipped".
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/windows/AudioComparison.h"
#include "tests/windows/AudioFeatures.h"
#include "tests/windows/AudioWorkload.h"
#include "tests/windows/CheckLog.h"
#include "tests/windows/HostRecorder.h"

using zelk::AudioComparison;
using zelk::AudioFeatures;
using zelk::AudioWorkload;
using zelk::CheckLog;
using zelk::HostRecorder;

namespace {

// The workload rendered through the plug-in library; empty, with the reason, when it could not
// be.
std::vector<float> RenderLinux(const std::string& path, std::string& error) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    error = dlerror();
    return {};
  }
  const auto entry = reinterpret_cast<AudioWorkload::Entry>(dlsym(library, "VSTPluginMain"));
  std::vector<float> samples;
  if (entry) {
    samples = AudioWorkload::Render(entry, &HostRecorder::Callback, error);
  } else {
    error = "VSTPluginMain is missing";
  }
  dlclose(library);
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: zelk-wincompare PLUGIN.so OUT.f32 NAME=RENDER.f32...\n");
    return 2;
  }
  CheckLog log("audio across builds");
  std::string error;
  const std::vector<float> rendered = RenderLinux(argv[1], error);
  if (!log.Expect(!rendered.empty(), "audio linux: the workload renders", error)) {
    return log.Finish();
  }
  log.Expect(AudioWorkload::Write(argv[2], rendered),
             std::string("audio linux: written to ") + argv[2]);
  const AudioFeatures reference = AudioFeatures::Measure(rendered);
  AudioComparison::Print("linux", reference);
  AudioComparison comparison(reference, "linux", log);
  comparison.CheckReference();
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t equals = arg.find('=');
    if (equals == std::string::npos || equals == 0) {
      std::fprintf(stderr, "zelk-wincompare: %s is not NAME=RENDER.f32\n", argv[i]);
      return 2;
    }
    const std::string name = arg.substr(0, equals);
    const std::string path = arg.substr(equals + 1);
    const std::vector<float> samples = AudioWorkload::Read(path);
    const std::string problem = AudioFeatures::Problem(samples);
    if (!log.Expect(problem.empty(), "audio " + name + ": the render " + path + " can be measured",
                    problem)) {
      continue;
    }
    const AudioFeatures features = AudioFeatures::Measure(samples);
    AudioComparison::Print(name, features);
    comparison.Compare(name, features);
  }
  return log.Finish();
}
