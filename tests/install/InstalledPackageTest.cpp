/*
 * Checks an unpacked package from the outside: small helpers read files, control fields and
 * command output, and the tests compare these with fixed paths and texts. The installed programs
 * run as child processes through the shell, while the plug-in is loaded into the test process and
 * driven through its host interface from opening to closing. All paths start at ZELK_PACKAGE_DIR,
 * fixed at compile time, so the package has to be unpacked there beforehand.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/PluginLibrary.h"
#include "tests/support/TestHost.h"

namespace zelk {

// The Debian package unpacked into a scratch root (tests/install/MakePackage.cmake): what it
// holds, what it asks for, and that the plug-in and zelk-render work from where it put them.
namespace {

// The order of these three matters: each is built from the one before, and constants in one source
// file are initialised in the order they are defined.
const std::string kPackage = ZELK_PACKAGE_DIR;
const std::string kRoot = kPackage + "/root";
const std::string kPlugin = kRoot + "/usr/lib/vst/zelk.so";

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// stat follows symbolic links, so a link to a regular file passes. Executable means the owner's
// bit; passing false does not require that bit to be clear.
bool RegularFile(const std::string& path, bool executable) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         (!executable || (info.st_mode & S_IXUSR));
}

// One field of the package's control data ("Depends: a, b").
std::string ControlField(const std::string& name) {
  std::istringstream control(ReadFile(kPackage + "/control"));
  std::string line;
  // Searching back from position 0 can match only at the start of the line, and the colon keeps
  // "Package" from matching a longer field name. For "Package: zelk" the value starts at 7 + 2 =
  // 9. Continuation lines are not read.
  while (std::getline(control, line))
    if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
  return "";
}

// Standard output of a command and its exit status.
int RunCommand(const std::string& command, std::string& output) {
  // Standard error is folded into the output as well, so a failing test can print the reason. The
  // pointer closes the pipe if appending throws.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, n);
  // Releasing the pointer first leaves a single pclose, whose result carries the exit status. A
  // command ended by a signal gives -1, as does a pipe that could not be opened.
  const int status = pclose(pipe.release());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DebianPackage, PutsPluginWithManualInTheVstFolderAndTheRendererInBin) {
  // Debian installs shared libraries without the execute bit.
  EXPECT_TRUE(RegularFile(kPlugin, false));
  EXPECT_EQ(ReadFile(kRoot + "/usr/lib/vst/Zelk_manual.pdf").substr(0, 5), "%PDF-");
  EXPECT_TRUE(RegularFile(kRoot + "/usr/bin/zelk-render", true));
}

// The standalone program where a desktop finds it.
TEST(DebianPackage, CarriesTheStandaloneWithItsDesktopEntry) {
  EXPECT_TRUE(RegularFile(kRoot + "/usr/bin/zelk", true));
  const std::string entry = ReadFile(kRoot + "/usr/share/applications/zelk.desktop");
  // The newlines on both sides demand the whole line, so "TryExec=zelk" or an Exec with arguments
  // does not count.
  EXPECT_NE(entry.find("\nExec=zelk\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=zelk\n"), std::string::npos) << entry;
  EXPECT_EQ(ReadFile(kRoot + "/usr/share/icons/hicolor/256x256/apps/zelk.png").substr(1, 3), "PNG");
  std::string output;
  EXPECT_EQ(RunCommand("'" + kRoot + "/usr/bin/zelk' --version", output), 0) << output;
}

// The LV2 bundle where LV2 hosts look, found and described by lilv from there.
TEST(DebianPackage, CarriesTheLv2Bundle) {
  const std::string bundle = kRoot + "/usr/lib/lv2/zelk.lv2";
  for (const char* file : {"zelk_dsp.so", "zelk_ui.so"})
    EXPECT_TRUE(RegularFile(bundle + "/" + file, false)) << file;
  for (const char* file : {"manifest.ttl", "zelk.ttl", "presets.ttl", "Zelk_manual.pdf"})
    EXPECT_TRUE(RegularFile(bundle + "/" + file, false)) << file;
  std::string output;
  // LV2_PATH is set for this one command and points lilv at the unpacked bundle, not at one
  // installed on the machine.
  ASSERT_EQ(RunCommand("LV2_PATH='" + kRoot + "/usr/lib/lv2' lv2info urn:varno:zelk", output), 0)
      << output;
  EXPECT_NE(output.find("Binary:            file://" + bundle + "/zelk_dsp.so"), std::string::npos)
      << output;
  EXPECT_NE(output.find("Accept No Substitute"), std::string::npos) << output;
}

TEST(DebianPackage, NamesItselfAndTheLibrariesItNeeds) {
  EXPECT_EQ(ControlField("Package"), "zelk");
  EXPECT_EQ(ControlField("Version"), ZELK_VERSION_TEXT);
  EXPECT_EQ(ControlField("Architecture"), "amd64");
  // Names are looked up as substrings, which lets version constraints follow them.
  const std::string depends = ControlField("Depends");
  // From the libraries the plug-in and the programs link directly, found by dpkg-shlibdeps.
  for (const char* package : {"libc6", "libstdc++6", "libx11-6", "libxext6", "libpng16-16",
                              "libsndfile1", "libjack-jackd2-0", "libasound2"})
    EXPECT_NE(depends.find(package), std::string::npos) << package << " missing in: " << depends;
}

TEST(DebianPackage, InstalledPluginLoadsAndPlays) {
  PluginLibrary library(kPlugin.c_str());
  // The entry point is called below, so a library that did not load has to end the test here.
  ASSERT_TRUE(library.entry) << library.error;
  TestHost host;
  AEffect* effect = library.entry(host.Callback());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->magic, kEffectMagic);
  EXPECT_EQ(effect->numParams, 58);
  EXPECT_EQ(effect->numPrograms, 100);
  const auto dispatch = [&](int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  };
  char name[256] = {};
  dispatch(effGetEffectName, 0, 0, name, 0);
  EXPECT_STREQ(name, "Zelk (no SSE2)");

  // Rate and block size are set while the effect is still suspended; effMainsChanged with 1 then
  // starts processing.
  dispatch(effOpen, 0, 0, nullptr, 0);
  dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  dispatch(effSetBlockSize, 0, 512, nullptr, 0);
  dispatch(effMainsChanged, 0, 1, nullptr, 0);
  // A note-on for key 60 at velocity 100 on the first channel. Its zeroed frame offset puts it at
  // the start of the next block, and 0x90 needs the cast because it exceeds a signed char.
  VstMidiEvent note{};
  note.type = kVstMidiType;
  note.byteSize = sizeof note;
  note.midiData[0] = static_cast<char>(0x90);
  note.midiData[1] = 60;
  note.midiData[2] = 100;
  VstEvents events{};
  events.numEvents = 1;
  events.events[0] = reinterpret_cast<VstEvent*>(&note);
  dispatch(effProcessEvents, 0, 0, &events, 0);
  std::vector<float> left(512), right(512);
  float* outputs[2] = {left.data(), right.data()};
  float peak = 0;
  // 20 blocks of 512 are 10240 frames, about 0.23 seconds at 44.1 kHz, which gives the note time
  // to rise. Only the left output is measured.
  for (int block = 0; block < 20; ++block) {
    effect->processReplacing(effect, nullptr, outputs, 512);
    for (float s : left) peak = std::max(peak, std::abs(s));
  }
  // 0.01 is 40 dB below full scale.
  EXPECT_GT(peak, 0.01f);
  dispatch(effClose, 0, 0, nullptr, 0);
}

// No plug-in path is given, so the renderer must locate the plug-in itself before it can print the
// preset names.
TEST(DebianPackage, InstalledRendererFindsTheInstalledPlugin) {
  std::string output;
  EXPECT_EQ(RunCommand("'" + kRoot + "/usr/bin/zelk-render' --list-presets", output), 0) << output;
  EXPECT_NE(output.find("Accept No Substitute"), std::string::npos) << output;
  EXPECT_NE(output.find("Yak Butter"), std::string::npos) << output;
}

}  // namespace

}  // namespace zelk
