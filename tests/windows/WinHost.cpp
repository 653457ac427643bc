// zelk-winhost: the Windows test host. Loads a plug-in DLL as a Windows host does and checks
// it through its exported entry point and the AEffect callbacks.
//
//   zelk-winhost check DLL [--skin RC] [--write-chunk FILE] [--peer-chunk FILE]
//                          [--shots FOLDER] [--render FILE]
//   zelk-winhost refuse DLL
//
// check: loading and unloading, every ABI group, the editor, and with --skin the resources
// against the resource script; --write-chunk saves a new instance's bank chunk, --peer-chunk
// compares and loads the one another build saved; --shots saves the editor's screenshots as PNG
// files into the folder; --render writes the audio workload's render (interleaved 32-bit
// floats), which zelk-wincompare compares with the Linux build's. refuse: the DLL is of the
// other architecture, and loading it must fail cleanly with ERROR_BAD_EXE_FORMAT.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/windows/AbiChecks.h"
#include "tests/windows/AudioWorkload.h"
#include "tests/windows/CheckLog.h"
#include "tests/windows/EditorChecks.h"
#include "tests/windows/HostRecorder.h"
#include "tests/windows/LifecycleChecks.h"
#include "tests/windows/PluginModule.h"
#include "tests/windows/SkinChecks.h"

using zelk::AbiChecks;
using zelk::AudioWorkload;
using zelk::CheckLog;
using zelk::EditorChecks;
using zelk::HostRecorder;
using zelk::LifecycleChecks;
using zelk::PluginModule;
using zelk::Printf;
using zelk::SkinChecks;

namespace {

constexpr const char* kArch = sizeof(void*) == 8 ? "win64" : "win32";

int Usage() {
  std::fprintf(
      stderr,
      "usage: zelk-winhost check DLL [--skin RC] [--write-chunk FILE] [--peer-chunk FILE]\n"
      "                              [--shots FOLDER] [--render FILE]\n"
      "       zelk-winhost refuse DLL\n");
  return 2;
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct CheckOptions {
  std::string skin;
  std::string writeChunk;
  std::string peerChunk;
  std::string shots;
  std::string render;
};

int Check(const std::string& dll, const CheckOptions& options) {
  CheckLog log(std::string(kArch) + " " + FileName(dll));
  LifecycleChecks(dll, log).Run();
  PluginModule module(dll);
  if (!log.Expect(module.Loaded(), "load: LoadLibrary", Printf("error %lu", module.LoadError()))) {
    return log.Finish();
  }
  AbiChecks abi(module, log);
  abi.Exports();
  abi.Identity();
  abi.Parameters();
  abi.Programs();
  abi.Chunks();
  abi.Processing();
  std::string shots = options.shots;
  if (!shots.empty() && shots.back() != '\\' && shots.back() != '/') shots += '\\';
  EditorChecks(module, log).Run(shots);
  if (!options.skin.empty()) SkinChecks(module, log).Run(options.skin);

  if (!options.writeChunk.empty()) {
    const std::vector<uint8_t> bank = abi.FreshBankChunk();
    std::ofstream out(options.writeChunk, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bank.data()),
              static_cast<std::streamsize>(bank.size()));
    log.Expect(!bank.empty() && out.good(), "chunks: bank chunk written to " + options.writeChunk);
  }
  if (!options.peerChunk.empty()) {
    std::ifstream in(options.peerChunk, std::ios::binary);
    const std::vector<uint8_t> peer{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (log.Expect(!peer.empty(), "chunks: the other build's bank chunk is there",
                   options.peerChunk)) {
      abi.PeerChunk(peer, "the other build");
    }
  }
  if (!options.render.empty()) {
    std::string error;
    const std::vector<float> samples =
        AudioWorkload::Render(module.Export("VSTPluginMain"), &HostRecorder::Callback, error);
    if (log.Expect(!samples.empty(), "audio: the workload renders", error)) {
      log.Expect(AudioWorkload::Write(options.render, samples),
                 "audio: the render is written to " + options.render);
    }
  }
  return log.Finish();
}

int Refuse(const std::string& dll) {
  CheckLog log(std::string(kArch) + " refusing " + FileName(dll));
  PluginModule module(dll);
  log.Expect(!module.Loaded(), "refuse: LoadLibrary fails for a DLL of the other architecture");
  log.ExpectEqual(module.LoadError(), ERROR_BAD_EXE_FORMAT,
                  "refuse: the error is ERROR_BAD_EXE_FORMAT");
  return log.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  const std::string dll = argv[2];
  if (mode == "refuse" && argc == 3) return Refuse(dll);
  if (mode != "check") return Usage();
  CheckOptions options;
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage();
    const std::string option = argv[i];
    if (option == "--skin") {
      options.skin = argv[i + 1];
    } else if (option == "--write-chunk") {
      options.writeChunk = argv[i + 1];
    } else if (option == "--peer-chunk") {
      options.peerChunk = argv[i + 1];
    } else if (option == "--shots") {
      options.shots = argv[i + 1];
    } else if (option == "--render") {
      options.render = argv[i + 1];
    } else {
      return Usage();
    }
  }
  return Check(dll, options);
}
