// How zelk starts: which back end it takes, the one line and status 2 when none can run, and
// the settings of the last run taken up again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/standalone/ZelkProcess.h"

namespace zelk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class StandaloneStart : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zelk_standalone_start_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
    // ALSA's own configuration with its default device replaced: the null device, or a card
    // that is not there.
    for (const auto& [name, device] :
         {std::pair{"null.conf", "type null"}, std::pair{"missing.conf", "type hw card 97"}}) {
      std::ofstream(mDir / name) << "</usr/share/alsa/alsa.conf>\npcm.!default { " << device
                                 << " }\n";
    }
  }
  void TearDown() override { fs::remove_all(mDir); }

  // No JACK server by that name, the config folder of the test, ALSA's default as given.
  std::vector<std::string> Environment(const char* alsaConfig) const {
    return {"JACK_DEFAULT_SERVER=zelk_none_" + std::to_string(getpid()),
            "XDG_CONFIG_HOME=" + (mDir / "config").string(),
            "ALSA_CONFIG_PATH=" + (mDir / alsaConfig).string(), "DISPLAY=:9999"};
  }

  fs::path mDir;
};

TEST_F(StandaloneStart, WhatCannotRunIsOneLineAndStatusTwo) {
  const struct {
    std::vector<std::string> args;
    const char* alsa;
    std::string line;  // the start of the one line printed
  } cases[] = {
      {{"--no-gui", "--audio", "jack"}, "null.conf", "zelk: no JACK server is running\n"},
      {{"--no-gui"},
       "missing.conf",
       "zelk: no JACK server is running, and cannot open the ALSA device 'default'"},
      {{"--no-gui", "--audio", "alsa", "--device", "zelk_no_such_device"},
       "null.conf",
       "zelk: cannot open the ALSA device 'zelk_no_such_device'"},
      {{"--audio", "pulse"}, "null.conf", "zelk: --audio: "},
      {{"--buffer", "4"}, "null.conf", "zelk: --buffer: "},
      {{"--audio", "alsa"}, "null.conf", "zelk: cannot open the display ':9999'"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(ZelkProcess::Run(c.args, Environment(c.alsa), &err), 2) << c.line << err;
    EXPECT_EQ(err.rfind(c.line, 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST_F(StandaloneStart, ListsWhatItCouldPlayThrough) {
  ZelkProcess zelk({"--list-devices"}, Environment("null.conf"));
  EXPECT_EQ(zelk.Wait(20s), 0) << zelk.Err();
  const std::string out = zelk.Out();
  EXPECT_NE(out.find("JACK: no server is running\n"), std::string::npos) << out;
  EXPECT_NE(out.find("ALSA playback devices (--device NAME):\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n  null  "), std::string::npos) << out;
}

TEST_F(StandaloneStart, FallsBackToAlsaAndTakesUpTheLastSettings) {
  {
    ZelkProcess zelk({"--no-gui", "--rate", "44100", "--buffer", "128"}, Environment("null.conf"));
    ASSERT_TRUE(zelk.WaitForOutput("playing through ALSA at 44100 Hz, 128 frames", 20s))
        << zelk.Err();
    zelk.Signal(SIGINT);
    EXPECT_EQ(zelk.Wait(10s), 128 + SIGINT) << zelk.Err();
  }
  const std::string settings = (mDir / "config/zelk/settings.conf").string();
  ASSERT_TRUE(fs::exists(settings));
  ASSERT_TRUE(fs::exists(mDir / "config/zelk/bank.fxb"));
  // The next run without options plays as the last one did.
  ZelkProcess again({"--no-gui"}, Environment("null.conf"));
  EXPECT_TRUE(again.WaitForOutput("playing through ALSA at 44100 Hz, 128 frames", 20s))
      << again.Err();
  again.Signal(SIGTERM);
  EXPECT_EQ(again.Wait(10s), 128 + SIGTERM);
}

}  // namespace

}  // namespace zelk
