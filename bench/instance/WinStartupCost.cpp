// zelk-winstartup.exe: what opening a Windows build of a VST 2 plug-in costs a host, from a
// process that has not loaded it yet; the Windows counterpart of zelk-startup-cost, run under
// Wine by bench/instance/run-wine.sh.
//
//   zelk-winstartup.exe DLL [--instances N] [--windowed]     (N >= 2, default 8)
//
// Each instance is made as zelk-startup-cost makes it: LoadLibrary (after the first, only the
// module's count goes up), VSTPluginMain, effOpen, the sample rate and block size, switched on.
// The first instance's time includes loading the library and the system libraries it imports.
// A bare process has loaded none of them, so its first instance also pays for starting the
// process's windowing (user32, and the first device context); with --windowed the process has
// done that before, as every host with a window of its own has. Memory: the process's working
// set (resident pages; Wine reports no private bytes) before and after.
//
// Output, one line: first_ms second_ms first_kb further_kb (further: the mean growth per
// instance after the first).
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plug/VstAbi.h"

namespace {

intptr_t VSTCALLBACK Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

[[noreturn]] void Fail(const char* what, const char* path) {
  std::fprintf(stderr, "zelk-winstartup: %s%s\n", what, path);
  std::exit(2);
}

long long WorkingSetKb() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long long>(counters.WorkingSetSize / 1024);
}

// What a host with a window has done before it loads a plug-in: user32 and gdi32 loaded, a
// device context made. Loaded at run time, so that a bare run has neither.
void StartWindowing() {
  LoadLibraryA("user32.dll");
  HMODULE gdi = LoadLibraryA("gdi32.dll");
  using MakeDc = HDC(WINAPI*)(HDC);
  using DropDc = BOOL(WINAPI*)(HDC);
  auto make =
      reinterpret_cast<MakeDc>(reinterpret_cast<void*>(GetProcAddress(gdi, "CreateCompatibleDC")));
  auto drop = reinterpret_cast<DropDc>(reinterpret_cast<void*>(GetProcAddress(gdi, "DeleteDC")));
  if (make == nullptr || drop == nullptr) Fail("gdi32 has no device contexts", "");
  drop(make(nullptr));
}

AEffect* OpenInstance(const char* path) {
  HMODULE library = LoadLibraryA(path);
  if (library == nullptr) Fail("cannot load ", path);
  using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback);
  auto entry =
      reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library, "VSTPluginMain")));
  AEffect* effect = entry != nullptr ? entry(&Host) : nullptr;
  if (effect == nullptr || effect->magic != kEffectMagic) Fail("no VST instance from ", path);
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
  effect->dispatcher(effect, effSetBlockSize, 0, 512, nullptr, 0.0f);
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
  return effect;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = nullptr;
  int instances = 8;
  bool windowed = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--instances") == 0 && i + 1 < argc) {
      instances = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--windowed") == 0) {
      windowed = true;
    } else if (path == nullptr && std::strncmp(argv[i], "--", 2) != 0) {
      path = argv[i];
    } else {
      Fail("unknown argument ", argv[i]);
    }
  }
  if (path == nullptr || instances < 2) {
    Fail("usage: zelk-winstartup.exe DLL [--instances N>=2] [--windowed]", "");
  }
  if (windowed) StartWindowing();

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> ms;
  std::vector<long long> memory{WorkingSetKb()};
  std::vector<AEffect*> effects;
  for (int i = 0; i < instances; ++i) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    effects.push_back(OpenInstance(path));
    QueryPerformanceCounter(&t1);
    ms.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) /
                 static_cast<double>(frequency.QuadPart));
    memory.push_back(WorkingSetKb());
  }
  const long long further = instances - 1;
  std::printf("%.3f %.3f %lld %lld\n", ms[0], ms[1], memory[1] - memory[0],
              (memory.back() - memory[1]) / further);
  for (AEffect* effect : effects) {
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  }
  return 0;
}
