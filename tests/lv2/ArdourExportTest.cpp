#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/lv2/Lv2TestHost.h"

namespace zelk {

// A real LV2 host, headless: Ardour 7 makes a session with a MIDI track on the bundle in the
// build (its Lua tool), a Standard MIDI File becomes the track's region (the session file is
// edited, as Ardour's Lua makes no MIDI regions), and Ardour's export tool renders it. The
// export must sound as the plug-in does in the lilv host on the same notes: the same level,
// onsets and pitch.
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr int kFrames = 5 * kRate;  // the session range
const fs::path kWork = ZELK_ARDOUR_WORK;
const std::string kLv2Path = std::string(ZELK_LV2_BUNDLE "/..") + ":/usr/lib/lv2";

struct Note {
  int key;
  int onFrame, offFrame;
};
// At 120 beats a minute and 480 ticks a beat: a tick is 50 frames.
const Note kNotes[] = {{60, 24000, 72000}, {67, 96000, 168000}};
// "Programming Baseline": a plain saw.
constexpr int kProgram = 54;

// Exit status of a command run through the shell, its output in the log on failure.
int RunCommand(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Environment() {
  return "env LV2_PATH='" + kLv2Path + "' XDG_CONFIG_HOME='" + (kWork / "config").string() + "' ";
}

// An Ardour tool run in the test's environment. On a loaded machine its headless engine has
// been seen to hang; a run is cut off after two minutes (status 124) and tried once more.
int RunArdour(const std::string& tool, std::string& output) {
  int status = -1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    output.clear();
    status = RunCommand("timeout -k 10 120 " + Environment() + tool, output);
    if (status != 124 && status != 137) break;
  }
  return status;
}

void Put16(std::string& out, int v) {
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<int>(v >> 16));
  Put16(out, static_cast<int>(v & 0xFFFF));
}
void PutDelta(std::string& out, uint32_t ticks) {
  std::string bytes(1, static_cast<char>(ticks & 0x7F));
  while (ticks >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (ticks & 0x7F)));
  out += bytes;
}

// A format 0 file at 480 ticks a beat: the program, then the notes.
std::string MidiFile() {
  struct Event {
    int frame;
    std::string bytes;
  };
  std::vector<Event> events{{0, {'\xC0', static_cast<char>(kProgram)}}};
  for (const Note& n : kNotes) {
    events.push_back({n.offFrame, {'\x80', static_cast<char>(n.key), '\0'}});
    events.push_back({n.onFrame, {'\x90', static_cast<char>(n.key), '\x64'}});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  std::string track;
  int last = 0;
  for (const Event& e : events) {
    PutDelta(track, static_cast<uint32_t>((e.frame - last) / 50));
    track += e.bytes;
    last = e.frame;
  }
  track += std::string("\x00\xFF\x2F\x00", 4);
  std::string file = "MThd";
  Put32(file, 6);
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 480);
  file += "MTrk";
  Put32(file, static_cast<uint32_t>(track.size()));
  return file + track;
}

// The region, its source, the session range and the track's outputs to the master bus, each
// put in place of what Ardour wrote.
bool AddRegion(const fs::path& sessionFile, std::string& problem) {
  std::ifstream in(sessionFile);
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  const std::string playlistStart = "<Playlist id=\"";
  const std::size_t playlist = xml.find(playlistStart);
  const std::size_t playlistEnd =
      playlist == std::string::npos ? playlist : xml.find("/>", playlist);
  if (playlistEnd == std::string::npos) {
    problem = "no playlist";
    return false;
  }
  xml.replace(playlistEnd, 2,
              "><Region name=\"zelk\" start=\"b0\" length=\"b" + std::to_string(kFrames / 50 * 8) +
                  "@a0\" type=\"midi\" id=\"90001\" source-0=\"90000\" master-source-0=\"90000\"/>"
                  "</Playlist>");
  // Ardour connects the track to the master bus itself, or leaves that to the session.
  struct Edit {
    std::string from, to;
    bool required;
  };
  const Edit edits[] = {
      {"<Sources/>",
       "<Sources><Source name=\"zelk.mid\" type=\"midi\" flags=\"\" id=\"90000\" "
       "origin=\"\"/></Sources>",
       true},
      {"<Locations/>",
       "<Locations><Location id=\"90002\" name=\"session\" start=\"a0\" end=\"a" +
           std::to_string(static_cast<int64_t>(kFrames) * 282240000 / kRate) +
           "\" flags=\"IsSessionRange\" locked=\"0\" timestamp=\"0\" cue=\"0\"/></Locations>",
       true},
      {"<Port type=\"audio\" name=\"Zelk/audio_out 1\"/>",
       "<Port type=\"audio\" name=\"Zelk/audio_out 1\"><Connection other=\"Master/audio_in "
       "1\"/></Port>",
       false},
      {"<Port type=\"audio\" name=\"Zelk/audio_out 2\"/>",
       "<Port type=\"audio\" name=\"Zelk/audio_out 2\"><Connection other=\"Master/audio_in "
       "2\"/></Port>",
       false},
  };
  for (const Edit& e : edits) {
    const std::size_t at = xml.find(e.from);
    if (at == std::string::npos && !e.required) continue;
    if (at == std::string::npos) {
      problem = "not in the session: " + e.from;
      return false;
    }
    xml.replace(at, e.from.size(), e.to);
  }
  if (xml.find("<Connection other=\"Master/audio_in 2\"/>") == std::string::npos) {
    problem = "the track is not connected to the master bus";
    return false;
  }
  std::ofstream(sessionFile) << xml;
  return true;
}

// The same notes through the plug-in in the lilv host, left channel.
std::vector<float> LilvRender() {
  Lv2TestHost host;
  constexpr int kBlock = 1024;
  Lv2Instance lv2(host, kRate, kBlock);
  std::vector<float> out;
  lv2.Position(0, 0, 120.0, 1.0);
  lv2.Midi(0, {0xC0, kProgram});
  for (int start = 0; start < kFrames; start += kBlock) {
    struct Timed {
      int frame;
      std::vector<uint8_t> bytes;
    };
    std::vector<Timed> due;
    for (const Note& n : kNotes) {
      const auto key = static_cast<uint8_t>(n.key);
      if (n.offFrame >= start && n.offFrame < start + kBlock)
        due.push_back({n.offFrame, {0x80, key, 0}});
      if (n.onFrame >= start && n.onFrame < start + kBlock)
        due.push_back({n.onFrame, {0x90, key, 100}});
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
    for (const Timed& t : due) lv2.Midi(t.frame - start, t.bytes);
    lv2.Run(kBlock);
    out.insert(out.end(), lv2.Left(), lv2.Left() + kBlock);
  }
  out.resize(kFrames);
  return out;
}

struct NoteFeatures {
  double levelDb;  // RMS over the note
  int onset;       // first frame above -60 dBFS from 10 ms before the note (the first note)
  double pitchHz;  // from the autocorrelation 0.2 s into the note
};

double PitchHz(const std::vector<float>& s, int from) {
  constexpr int kWindow = 4096;
  const int minLag = kRate / 1000, maxLag = kRate / 30;
  double best = 0.0;
  int bestLag = 0;
  std::vector<double> score(maxLag + 2, 0.0);
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double sum = 0.0, a = 0.0, b = 0.0;
    for (int i = 0; i < kWindow; ++i) {
      sum += s[from + i] * s[from + i + lag];
      a += s[from + i] * s[from + i];
      b += s[from + i + lag] * s[from + i + lag];
    }
    score[lag] = a > 0 && b > 0 ? sum / std::sqrt(a * b) : 0.0;
  }
  for (int lag = minLag + 1; lag <= maxLag; ++lag) {
    if (score[lag] > best + 1e-9) {
      best = score[lag];
      bestLag = lag;
    }
  }
  if (bestLag == 0) return 0.0;
  const double l = score[bestLag - 1], c = score[bestLag], r = score[bestLag + 1];
  const double shift = (l - r) / (2.0 * (l - 2.0 * c + r));
  return kRate / (bestLag + (std::isfinite(shift) ? shift : 0.0));
}

std::vector<NoteFeatures> Measure(const std::vector<float>& s) {
  std::vector<NoteFeatures> features;
  for (const Note& n : kNotes) {
    NoteFeatures f{-200.0, -1, 0.0};
    double sum = 0.0;
    for (int i = n.onFrame; i < n.offFrame; ++i) sum += static_cast<double>(s[i]) * s[i];
    f.levelDb = 10.0 * std::log10(sum / (n.offFrame - n.onFrame) + 1e-30);
    for (int i = n.onFrame - kRate / 100; i < n.offFrame; ++i) {
      if (std::fabs(s[i]) > 0.001f) {
        f.onset = i - n.onFrame;
        break;
      }
    }
    f.pitchHz = PitchHz(s, n.onFrame + kRate / 5);
    features.push_back(f);
  }
  return features;
}

TEST(ArdourHost, ExportsTheRegionAsThePluginSoundsIt) {
  std::string output;
  if (RunCommand("command -v ardour7-lua && command -v ardour7-export", output) != 0)
    GTEST_SKIP() << "Ardour 7 is not installed (Debian package ardour)";
  fs::remove_all(kWork);
  fs::create_directories(kWork / "config");
  const fs::path session = kWork / "session";
  const fs::path script = kWork / "make-session.lua";
  std::ofstream(script)
      << "AudioEngine:set_backend(\"None (Dummy)\", \"\", \"\")\n"
      << "local s = create_session(\"" << session.string() << "\", \"session\", " << kRate << ")\n"
      << "assert(s, \"no session\")\n"
      << "local zelk = ARDOUR.LuaAPI.new_plugin_info(\"urn:varno:zelk\", ARDOUR.PluginType.LV2)\n"
      << "assert(not zelk:isnil(), \"no Zelk\")\n"
      << "local midi = ARDOUR.ChanCount(ARDOUR.DataType(\"midi\"), 1)\n"
      << "local audio = ARDOUR.ChanCount(ARDOUR.DataType(\"audio\"), 2)\n"
      << "local tracks = s:new_midi_track(midi, audio, true, zelk, nil, nil, 1, \"Zelk\",\n"
      << "  ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)\n"
      << "assert(tracks:size() == 1, \"no track\")\n"
      << "s:save_state(\"\", false, false, false, false, false)\n"
      << "close_session()\n";
  ASSERT_EQ(RunArdour("ardour7-lua '" + script.string() + "'", output), 0) << output;
  const fs::path sessionFile = session / "session.ardour";
  ASSERT_TRUE(fs::exists(sessionFile)) << output;
  std::ofstream(session / "interchange/session/midifiles/zelk.mid", std::ios::binary) << MidiFile();
  std::string problem;
  ASSERT_TRUE(AddRegion(sessionFile, problem)) << problem;
  const fs::path exported = kWork / "export.wav";
  ASSERT_EQ(RunArdour("ardour7-export -b float -o '" + exported.string() + "' '" +
                          session.string() + "' session",
                      output),
            0)
      << output;

  SF_INFO info{};
  SNDFILE* file = sf_open(exported.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr) << output;
  ASSERT_EQ(info.channels, 2);
  ASSERT_EQ(info.samplerate, kRate);
  std::vector<float> frames(static_cast<std::size_t>(info.frames) * 2);
  sf_readf_float(file, frames.data(), info.frames);
  sf_close(file);
  ASSERT_GE(info.frames, kFrames);
  std::vector<float> left(kFrames);
  for (int i = 0; i < kFrames; ++i) left[i] = frames[2 * i];

  const std::vector<NoteFeatures> ardour = Measure(left);
  const std::vector<NoteFeatures> lilv = Measure(LilvRender());
  for (std::size_t i = 0; i < ardour.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(kNotes[i].key));
    EXPECT_GT(lilv[i].levelDb, -40.0);
    EXPECT_NEAR(ardour[i].levelDb, lilv[i].levelDb, 0.5);
    if (i == 0) {
      ASSERT_GE(lilv[i].onset, 0);
    }
    if (i == 0) {
      EXPECT_NEAR(ardour[i].onset, lilv[i].onset, 64);
    }
    ASSERT_GT(lilv[i].pitchHz, 0.0);
    EXPECT_NEAR(1200.0 * std::log2(ardour[i].pitchHz / lilv[i].pitchHz), 0.0, 5.0);
  }
}

}  // namespace

}  // namespace zelk
