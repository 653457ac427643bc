#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/PluginLibrary.h"
#include "tests/support/XvfbServer.h"
#include "tests/support/PluginInstance.h"
#include "tests/support/TestHost.h"
// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace zelk {

// The manual link of the installed plug-in, end to end: zelk.so and its manual are copied into
// a folder whose path is 300 characters long and full of characters a shell would act on; a
// host opens the editor through the entry point and clicks the link; a stand-in document
// opener on PATH records what it was asked to open.
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFolderLength = 300;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ManualLinkOfInstalledPlugin : public ::testing::Test {
protected:
  void SetUp() override {
    char base[] = "/tmp/zelk-manual-link-XXXXXX";
    ASSERT_NE(mkdtemp(base), nullptr);
    scratch = base;
    // Names no longer than a file system allows, padded to the length wanted.
    fs::path path = scratch / "Zelk's plug-ins $(touch x) `id` & \"more\"";
    while (path.string().size() + 1 < kFolderLength) {
      const std::size_t room = kFolderLength - path.string().size() - 1;
      path /= std::string(std::min<std::size_t>(room, 200), 'p');
    }
    folder = path.string();
    ASSERT_EQ(folder.size(), kFolderLength);
    fs::create_directories(folder);
    fs::copy_file(ZELK_PLUGIN_PATH, folder + "/zelk.so");
    fs::copy_file(ZELK_MANUAL_PATH, folder + "/Zelk_manual.pdf");

    // The stand-in opener writes its argument count and arguments, one a line.
    const fs::path bin = scratch / "bin";
    fs::create_directories(bin);
    opened = scratch / "opened";
    std::ofstream(bin / "xdg-open")
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << opened.string() << ".tmp' && mv '"
        << opened.string() << ".tmp' '" << opened.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const char* path0 = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + (path0 ? path0 : "/usr/bin:/bin")).c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }

  fs::path scratch;
  std::string folder;
  fs::path opened;
};

TEST_F(ManualLinkOfInstalledPlugin, OpensTheManualBesideTheLibraryAsOneArgument) {
  XvfbServer server("1024x600x24");
  if (!server.Running()) GTEST_SKIP() << "X11 tests skipped: " << server.Problem();

  PluginLibrary library((folder + "/zelk.so").c_str());
  ASSERT_TRUE(library.entry) << library.error;
  TestHost testHost{TestHost::Mode::kLean};
  const PluginInstance plugin(library.entry, testHost.Callback());
  ASSERT_NE(plugin.Effect(), nullptr);
  plugin.Dispatch(effOpen);

  Display* display = XOpenDisplay(server.DisplayName().c_str());
  ASSERT_NE(display, nullptr);
  const Window host =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1000, 524, 0, 0, 0);
  XMapWindow(display, host);
  XSync(display, False);
  ASSERT_EQ(
      plugin.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(host))), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  // The name at the top of the panel is the link.
  XTestFakeMotionEvent(display, -1, 500, 12, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  for (int waited = 0; waited < 5000 && !fs::exists(opened); waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  plugin.Dispatch(effEditClose);
  XDestroyWindow(display, host);
  XCloseDisplay(display);

  ASSERT_TRUE(fs::exists(opened)) << "the opener was not started";
  EXPECT_EQ(ReadFile(opened), "1\n" + folder + "/Zelk_manual.pdf\n");
  EXPECT_FALSE(fs::exists(fs::current_path() / "x")) << "the path went through a shell";
}

}  // namespace

}  // namespace zelk
