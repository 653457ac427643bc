#include <gtest/gtest.h>

#include <lilv/lilv.h>
#include <lv2/atom/util.h>
#include <lv2/core/lv2.h>
#include <lv2/midi/midi.h>
#include <lv2/port-props/port-props.h>
#include <lv2/presets/presets.h>
#include <lv2/ui/ui.h>
#include <lv2/units/units.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "lv2/Lv2Message.h"
#include "lv2/Lv2Ports.h"
#include "lv2/Lv2Uris.h"
#include "lv2/ParamSymbols.h"
#include "synth/FactoryBank.h"
#include "synth/ParamTable.h"
#include "tests/lv2/Lv2TestHost.h"
#include "tests/lv2/Vst2Reference.h"

namespace zelk {

namespace {

using zelk::lv2::kPortEventsIn;
using zelk::lv2::kPortNotify;
using zelk::lv2::Lv2Message;

constexpr int kBlock = 256;

class Lv2Plugin : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_NE(host.Plugin(), nullptr) << "bundle " ZELK_LV2_BUNDLE; }

  LilvNode* Uri(const char* uri) { return nodes.emplace_back(lilv_new_uri(host.World(), uri)); }
  void TearDown() override {
    for (LilvNode* node : nodes) lilv_node_free(node);
  }
  std::vector<uint8_t> ChunkOf(Lv2Instance& instance) {
    auto state = instance.SaveState();
    const auto found = state.find(host.Map(zelk::lv2::kChunkUri));
    return found == state.end() ? std::vector<uint8_t>{} : found->second.value;
  }
  // A parameter's value in a program chunk: after a 12-byte header and the marker, 8 bytes each.
  static double ChunkValue(const std::vector<uint8_t>& chunk, int index) {
    double v = 0.0;
    std::memcpy(&v, chunk.data() + 12 + 8 * index, sizeof v);
    return v;
  }

  Lv2TestHost host;
  std::vector<LilvNode*> nodes;
};

TEST_F(Lv2Plugin, PortsFollowTheParameterTable) {
  const LilvPlugin* plugin = host.Plugin();
  ASSERT_EQ(lilv_plugin_get_num_ports(plugin), static_cast<uint32_t>(zelk::lv2::kPortCount));
  const LilvPluginClass* cls = lilv_plugin_get_class(plugin);
  EXPECT_STREQ(lilv_node_as_uri(lilv_plugin_class_get_uri(cls)), LV2_CORE__InstrumentPlugin);

  LilvNode* integer = Uri(LV2_CORE__integer);
  LilvNode* enumeration = Uri(LV2_CORE__enumeration);
  LilvNode* toggled = Uri(LV2_CORE__toggled);
  LilvNode* unit = Uri(LV2_UNITS__unit);
  std::vector<float> mins(zelk::lv2::kPortCount), maxs(zelk::lv2::kPortCount),
      defaults(zelk::lv2::kPortCount);
  lilv_plugin_get_port_ranges_float(plugin, mins.data(), maxs.data(), defaults.data());
  // The defaults are where a fresh VST 2.4 instance starts.
  Vst2Reference vst(48000.0, kBlock, 120.0);
  ASSERT_TRUE(vst.Valid()) << vst.library.error;
  const std::vector<uint8_t> fresh = vst.Chunk();
  ASSERT_FALSE(fresh.empty());
  std::set<std::string> symbols;
  for (const ParamRow& row : ParamTable()) {
    SCOPED_TRACE(row.name);
    const LilvPort* port = lilv_plugin_get_port_by_index(plugin, row.index);
    ASSERT_NE(port, nullptr);
    const std::string symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
    EXPECT_EQ(symbol, zelk::lv2::ParamSymbol(row.index));
    EXPECT_TRUE(symbols.insert(symbol).second);
    EXPECT_EQ(mins[row.index], static_cast<float>(row.min));
    EXPECT_EQ(maxs[row.index], static_cast<float>(row.max));
    EXPECT_EQ(defaults[row.index], static_cast<float>(ChunkValue(fresh, row.index)));
    EXPECT_GE(defaults[row.index], mins[row.index]);
    EXPECT_LE(defaults[row.index], maxs[row.index]);
    EXPECT_EQ(lilv_port_has_property(plugin, port, integer), row.kind != ParamKind::kDouble);
    EXPECT_EQ(lilv_port_has_property(plugin, port, enumeration), row.kind == ParamKind::kEnum);
    EXPECT_EQ(lilv_port_has_property(plugin, port, toggled), row.kind == ParamKind::kBool);
    LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
    EXPECT_EQ(points ? lilv_scale_points_size(points) : 0u, row.valueTexts.size());
    lilv_scale_points_free(points);
    LilvNodes* units = lilv_port_get_value(plugin, port, unit);
    const std::string label = row.label;
    const char* expected = label == "Hz"      ? LV2_UNITS__hz
                           : label == "st"    ? LV2_UNITS__semitone12TET
                           : label == "cents" ? LV2_UNITS__cent
                                              : nullptr;
    if (expected) {
      ASSERT_NE(units, nullptr);
      EXPECT_STREQ(lilv_node_as_uri(lilv_nodes_get_first(units)), expected);
    } else {
      EXPECT_EQ(units, nullptr);
    }
    lilv_nodes_free(units);
  }
  LilvNode* audio = Uri(LV2_CORE__AudioPort);
  LilvNode* output = Uri(LV2_CORE__OutputPort);
  int audioOutputs = 0;
  for (uint32_t i = 0; i < lilv_plugin_get_num_ports(plugin); ++i) {
    const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
    if (lilv_port_is_a(plugin, port, audio) && lilv_port_is_a(plugin, port, output)) ++audioOutputs;
  }
  EXPECT_EQ(audioOutputs, 2);
  LilvNode* midiEvent = Uri(LV2_MIDI__MidiEvent);
  LilvNode* position = Uri("http://lv2plug.in/ns/ext/time#Position");
  const LilvPort* events = lilv_plugin_get_port_by_index(plugin, kPortEventsIn);
  EXPECT_TRUE(lilv_port_supports_event(plugin, events, midiEvent));
  EXPECT_TRUE(lilv_port_supports_event(plugin, events, position));
}

// Notes and a program change through both builds: the same samples, bit for bit; a program
// below 0 sends none, and both play the start-up program, the LV2 one from its ports' defaults.
// The tempo
// reaches the VST 2.4 build as its host's time and the LV2 build as a time:Position, and the
// tempo-synced programs follow it.
struct RenderCase {
  const char* name;
  int program;
  double tempo;
  std::vector<int> notes;
};

void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

class Lv2MatchesVst2 : public Lv2Plugin, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(Lv2MatchesVst2, SameNotesSameSamples) {
  const RenderCase& c = GetParam();
  constexpr double kRate = 48000.0;
  constexpr int kBlocks = 60;
  Vst2Reference vst(kRate, kBlock, c.tempo);
  ASSERT_TRUE(vst.Valid()) << vst.library.error;
  Lv2Instance lv2(host, kRate, kBlock);
  ASSERT_TRUE(lv2.Valid());
  lv2.Position(0, 0, c.tempo, 1.0);
  if (c.program >= 0) {
    const std::vector<uint8_t> program = {0xC0, static_cast<uint8_t>(c.program)};
    vst.Midi(0, program);
    lv2.Midi(0, program);
  }
  double difference = 0.0, level = 0.0;
  for (int block = 0; block < kBlocks; ++block) {
    for (int note : c.notes) {
      const auto n = static_cast<uint8_t>(note);
      if (block == 1) {
        vst.Midi(37, {0x90, n, 100});
        lv2.Midi(37, {0x90, n, 100});
      } else if (block == 40) {
        vst.Midi(11, {0x80, n, 0});
        lv2.Midi(11, {0x80, n, 0});
      }
    }
    vst.Run();
    lv2.Run(kBlock);
    for (int s = 0; s < kBlock; ++s) {
      difference = std::max<double>(difference, std::fabs(vst.Left()[s] - lv2.Left()[s]));
      difference = std::max<double>(difference, std::fabs(vst.Right()[s] - lv2.Right()[s]));
      level = std::max<double>(level, std::fabs(lv2.Left()[s]));
    }
  }
  EXPECT_GT(level, 1e-3) << "silent render";
  EXPECT_EQ(difference, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Lv2MatchesVst2,
    ::testing::Values(RenderCase{"fresh_instance_chord", -1, 120.0, {57, 60, 64}},
                      RenderCase{"start_program_chord", 0, 120.0, {57, 60, 64}},
                      RenderCase{"taiga_pad", 58, 120.0, {48, 55}},
                      RenderCase{"tempo_synced_at_90", 20, 90.0, {60}},
                      RenderCase{"tempo_synced_at_150", 77, 150.0, {45, 57}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tempo-synced program's envelope follows the host's tempo: the same notes at another
// tempo sound otherwise.
TEST_F(Lv2Plugin, TransportTempoDrivesTempoSync) {
  auto render = [&](double tempo) {
    Lv2Instance lv2(host, 48000.0, kBlock);
    lv2.Position(0, 0, tempo, 1.0);
    lv2.Midi(0, {0xC0, 20});
    lv2.Midi(1, {0x90, 60, 100});
    std::vector<float> out;
    for (int block = 0; block < 80; ++block) {
      lv2.Run(kBlock);
      out.insert(out.end(), lv2.Left(), lv2.Left() + kBlock);
    }
    return out;
  };
  EXPECT_NE(render(60.0), render(180.0));
}

TEST_F(Lv2Plugin, StateIsTheVst2ProgramChunkAndRoundTrips) {
  Vst2Reference vst(48000.0, kBlock, 120.0);
  ASSERT_TRUE(vst.Valid());
  Lv2Instance lv2(host, 48000.0, kBlock);
  const std::vector<uint8_t> program = {0xC0, 33};
  vst.Midi(0, program);
  lv2.Midi(0, program);
  vst.Run();
  lv2.Run(kBlock);
  // A controller moves a parameter in both.
  vst.Midi(0, {0xB0, 74, 90});
  lv2.Midi(0, {0xB0, 74, 90});
  for (int i = 0; i < 20; ++i) {
    vst.Run();
    lv2.Run(kBlock);
  }
  const auto state = lv2.SaveState();
  ASSERT_EQ(state.size(), 1u);
  const auto& chunk = state.begin()->second;
  EXPECT_EQ(chunk.type, host.Map(LV2_ATOM__Chunk));
  EXPECT_EQ(chunk.value, vst.Chunk());

  Lv2Instance fresh(host, 48000.0, kBlock);
  ASSERT_EQ(fresh.RestoreState(state), LV2_STATE_SUCCESS);
  // The host's stale port values after a restore are taken, not applied.
  fresh.Run(kBlock);
  EXPECT_EQ(ChunkOf(fresh), chunk.value);
}

// Every factory preset through the host's preset loading (its port values, then its state):
// the plug-in holds exactly the VST 2.4 build's program.
TEST_F(Lv2Plugin, EveryFactoryPresetLoadsAsTheVst2Program) {
  LilvNode* presetClass = Uri(LV2_PRESETS__Preset);
  LilvNodes* presets = lilv_plugin_get_related(host.Plugin(), presetClass);
  ASSERT_EQ(lilv_nodes_size(presets), static_cast<unsigned>(kFactoryPresetCount));
  Vst2Reference vst(48000.0, kBlock, 120.0);
  ASSERT_TRUE(vst.Valid());
  Lv2Instance lv2(host, 48000.0, kBlock);
  LilvNode* label = Uri("http://www.w3.org/2000/01/rdf-schema#label");
  int loaded = 0;
  LILV_FOREACH(nodes, i, presets) {
    const LilvNode* preset = lilv_nodes_get(presets, i);
    lilv_world_load_resource(host.World(), preset);
    LilvState* state = lilv_state_new_from_world(host.World(), host.UridMap(), preset);
    ASSERT_NE(state, nullptr);
    const std::string name = lilv_state_get_label(state);
    int program = -1;
    for (int p = 0; p < kFactoryPresetCount; ++p) {
      if (name == FactoryBank()[p].name) program = p;
    }
    ASSERT_GE(program, 0) << name;
    SCOPED_TRACE(name);
    lilv_state_restore(
        state, lv2.Raw(),
        [](const char* symbol, void* data, const void* value, uint32_t size, uint32_t type) {
          auto* instance = static_cast<Lv2Instance*>(data);
          for (int p = 0; p < kParamCount; ++p) {
            if (zelk::lv2::ParamSymbol(p) == symbol && size == sizeof(float))
              instance->SetPort(p, *static_cast<const float*>(value));
          }
          (void)type;
        },
        &lv2, 0, nullptr);
    lilv_state_free(state);
    lv2.Run(kBlock);
    vst.Dispatch(effSetProgram, 0, program);
    EXPECT_EQ(ChunkOf(lv2), vst.Chunk());
    ++loaded;
  }
  (void)label;
  EXPECT_EQ(loaded, kFactoryPresetCount);
  lilv_nodes_free(presets);
}

TEST_F(Lv2Plugin, PortChangesReachTheParameterAndTheEditor) {
  Lv2Instance lv2(host, 48000.0, kBlock);
  lv2.SetPort(kParamCutoff, 1234.5f);
  lv2.SetPort(kParamVoiceMode, 5.6f);       // not a whole number: the nearest mode
  lv2.SetPort(kParamResonance, 40.0f);      // beyond the range: its end
  lv2.SetPort(kParamDrive, std::nanf(""));  // not a number: left as it was
  lv2.SetPort(kParamHighPass, -INFINITY);   // not finite: left as it was
  lv2.Run(kBlock);
  const auto chunk = ChunkOf(lv2);
  auto value = [&](int index) { return ChunkValue(chunk, index); };
  EXPECT_EQ(value(kParamCutoff), 1234.5);
  EXPECT_EQ(value(kParamVoiceMode), 6.0);
  EXPECT_EQ(value(kParamResonance), 1.0);
  EXPECT_EQ(value(kParamDrive), 8.42);  // the start-up program's
  EXPECT_EQ(value(kParamHighPass), 20.0);
  // The editor hears of every value once, then only of changes.
  const LV2_URID param = host.Map(zelk::lv2::kMsgParamUri);
  auto paramMessages = [&] {
    int n = 0;
    LV2_ATOM_SEQUENCE_FOREACH(lv2.Notify(), ev) {
      const auto* object = reinterpret_cast<const LV2_Atom_Object*>(&ev->body);
      if (object->body.otype == param) ++n;
    }
    return n;
  };
  lv2.Run(kBlock);
  EXPECT_EQ(paramMessages(), 0);
  lv2.SetPort(kParamDrive, 7.0f);
  lv2.Run(kBlock);
  EXPECT_EQ(paramMessages(), 1);
}

// What the engine moves (a program change, a controller) is handed to the editor for the host's
// ports once it has stayed for a tenth of a second, and only where the port holds another value;
// what the host's ports set is never handed back, and the echo of a handed value that comes
// after the engine moved on is not applied over the newer value.
TEST_F(Lv2Plugin, EngineMovesAreHandedToTheHostsPortsOnceSettled) {
  constexpr double kRate = 48000.0;
  constexpr int kSettleBlocks = 19;  // past 4800 frames in blocks of 256
  Lv2Instance lv2(host, kRate, kBlock);
  zelk::lv2::Lv2Urids urids(*host.UridMap());
  // Per block, the parameters the notify port asks the editor to hand to the host.
  auto runForBehind = [&] {
    lv2.Run(kBlock);
    std::map<int, double> behind;
    LV2_ATOM_SEQUENCE_FOREACH(lv2.Notify(), ev) {
      const Lv2Message m = Lv2Message::Read(urids, ev->body);
      if (m.kind == Lv2Message::Kind::kParam && m.portBehind) behind[m.index] = m.value;
    }
    return behind;
  };
  // The blocks up to the hand-over, the last move in the first of them or the one before.
  auto settle = [&] {
    std::map<int, double> behind;
    for (int block = 0; block < kSettleBlocks + 1; ++block) {
      for (const auto& [index, value] : runForBehind()) {
        EXPECT_GE(block, kSettleBlocks - 2) << "before the value settled";
        EXPECT_TRUE(behind.emplace(index, value).second) << "handed twice";
      }
    }
    return behind;
  };
  lv2.Run(kBlock);
  EXPECT_TRUE(settle().empty()) << "a fresh instance's ports hold its values";

  lv2.Midi(0, {0xC0, 58});
  const std::map<int, double> moved = settle();
  const auto chunk = ChunkOf(lv2);
  int differing = 0;
  for (int i = 0; i < kParamCount; ++i) {
    const bool differs = static_cast<float>(ChunkValue(chunk, i)) != lv2.Port(i);
    differing += differs;
    ASSERT_EQ(moved.count(i), differs ? 1u : 0u) << i;
    if (differs) {
      EXPECT_EQ(moved.at(i), ChunkValue(chunk, i));
    }
  }
  EXPECT_GT(differing, 10);
  // An editor that opens while the host's ports are still behind hears of them again.
  zelk::lv2::Lv2MessageWriter(urids, lv2.Forge(0)).UiOn();
  EXPECT_EQ(settle(), moved);

  // The host's own move, even one the parameter rounds, is not handed back.
  lv2.SetPort(kParamCutoff, 2000.0f);
  lv2.SetPort(kParamVoiceMode, 2.4f);
  lv2.SetPort(kParamResonance, 40.0f);
  lv2.Run(kBlock);
  EXPECT_TRUE(settle().empty());

  // A controller sweep is handed over once, at its end.
  for (int value = 10; value <= 100; value += 10) {
    lv2.Midi(0, {0xB0, 74, static_cast<uint8_t>(value)});
    EXPECT_TRUE(runForBehind().empty());
  }
  const std::map<int, double> swept = settle();
  ASSERT_EQ(swept.count(kParamCutoff), 1u);
  EXPECT_EQ(swept.at(kParamCutoff), ChunkValue(ChunkOf(lv2), kParamCutoff));

  // The engine moves on before the echo of the handed value comes back: the echo is taken as
  // the port's value, not applied.
  lv2.Midi(0, {0xB0, 74, 20});
  lv2.Run(kBlock);
  const double newer = ChunkValue(ChunkOf(lv2), kParamCutoff);
  ASSERT_NE(newer, swept.at(kParamCutoff));
  lv2.SetPort(kParamCutoff, static_cast<float>(swept.at(kParamCutoff)));
  lv2.Run(kBlock);
  EXPECT_EQ(ChunkValue(ChunkOf(lv2), kParamCutoff), newer);
  // ... and the newer value is handed over in turn; a host move after that is applied again.
  EXPECT_EQ(settle().at(kParamCutoff), newer);
  lv2.SetPort(kParamCutoff, 3000.0f);
  lv2.Run(kBlock);
  EXPECT_EQ(ChunkValue(ChunkOf(lv2), kParamCutoff), 3000.0);
}

TEST_F(Lv2Plugin, ProgramChangeAndThroughReachMidiOut) {
  Lv2Instance lv2(host, 48000.0, kBlock);
  lv2.Midi(3, {0x90, 60, 100});
  lv2.Midi(9, {0x80, 60, 0});
  lv2.Run(kBlock);
  std::vector<std::pair<int64_t, int>> seen;
  LV2_ATOM_SEQUENCE_FOREACH(lv2.MidiOut(), ev) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&ev->body + 1);
    seen.emplace_back(ev->time.frames, bytes[0]);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int>>{{3, 0x90}, {9, 0x80}}));
}

// The editor's keyboard and panic button reach the engine as messages: the note sounds and the
// host hears of it on the MIDI output; the host's notes show on the editor's keyboard.
TEST_F(Lv2Plugin, EditorMessagesPlayTheEngine) {
  Lv2Instance lv2(host, 48000.0, kBlock);
  zelk::lv2::Lv2Urids urids(*host.UridMap());
  auto message = [&](const std::function<void(zelk::lv2::Lv2MessageWriter&)>& write) {
    zelk::lv2::Lv2MessageWriter writer(urids, lv2.Forge(0));
    write(writer);
  };
  auto midiOut = [&] {
    std::vector<std::vector<int>> seen;
    LV2_ATOM_SEQUENCE_FOREACH(lv2.MidiOut(), ev) {
      const auto* b = reinterpret_cast<const uint8_t*>(&ev->body + 1);
      seen.push_back({b[0], b[1]});
    }
    return seen;
  };
  message([](auto& w) { w.Key(64, 100); });
  lv2.Run(kBlock);
  EXPECT_EQ(midiOut(), (std::vector<std::vector<int>>{{0x90, 64}}));
  // A note from the host's MIDI shows on the editor's keyboard.
  lv2.Midi(0, {0x90, 65, 100});
  lv2.Run(kBlock);
  bool keyShown = false;
  LV2_ATOM_SEQUENCE_FOREACH(lv2.Notify(), ev) {
    const Lv2Message m = Lv2Message::Read(urids, ev->body);
    keyShown = keyShown || (m.kind == Lv2Message::Kind::kKeyState && m.note == 65 && m.on);
  }
  EXPECT_TRUE(keyShown);
  float peak = 0.0f;
  for (int block = 0; block < 40; ++block) {
    lv2.Run(kBlock);
    for (int s = 0; s < kBlock; ++s) peak = std::max(peak, std::fabs(lv2.Left()[s]));
  }
  EXPECT_GT(peak, 0.01f);
  message([](auto& w) { w.Panic(); });
  lv2.Run(kBlock);
  EXPECT_EQ(midiOut(), (std::vector<std::vector<int>>{{0xB0, 123}}));
}

// Rates and block lengths a host may choose: every sample finite and within full scale.
TEST_F(Lv2Plugin, RatesAndOddBlocksStayFiniteAndInRange) {
  struct Case {
    double rate;
    int maxBlock;
    std::vector<int> blocks;
  };
  const Case cases[] = {{44100.0, 4096, {1, 7, 333, 4096}},
                        {48000.0, 64, {64, 1, 63, 2}},
                        {96000.0, 1000, {999, 1000, 17}},
                        {48000.0, 128, {300, 1}}};  // longer than the host said: sliced
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    Lv2Instance lv2(host, c.rate, std::max(c.maxBlock, 300));
    lv2.Midi(0, {0xC0, 40});
    lv2.Midi(0, {0x90, 48, 127});
    lv2.Midi(0, {0x90, 67, 127});
    for (int round = 0; round < 20; ++round) {
      for (int frames : c.blocks) {
        lv2.Run(frames);
        for (int s = 0; s < frames; ++s) {
          ASSERT_TRUE(std::isfinite(lv2.Left()[s]) && std::fabs(lv2.Left()[s]) <= 1.0f);
          ASSERT_TRUE(std::isfinite(lv2.Right()[s]) && std::fabs(lv2.Right()[s]) <= 1.0f);
        }
      }
    }
  }
}

// Bad events: cut-off sequences, wrong types, out-of-range messages, system messages and
// unknown objects change nothing and break nothing.
TEST_F(Lv2Plugin, BadEventsChangeNothing) {
  Lv2Instance lv2(host, 48000.0, kBlock);
  Lv2Instance twin(host, 48000.0, kBlock);
  lv2.Run(kBlock);
  twin.Run(kBlock);
  const auto before = ChunkOf(lv2);
  const uint8_t sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
  lv2.Event(0, host.Map(LV2_MIDI__MidiEvent), sysex, sizeof sysex);
  lv2.Event(0, host.Map(LV2_MIDI__MidiEvent), "\x90", 1);      // cut-off note on
  lv2.Event(0, host.Map(LV2_MIDI__MidiEvent), "\x45\x10", 2);  // data without status
  lv2.Event(0, host.Map(LV2_ATOM__Int), "\x01\x00\x00\x00", 4);
  LV2_Atom_Forge& forge = lv2.Forge(1);
  LV2_Atom_Forge_Frame object;
  // A message object with its values missing or of the wrong type.
  lv2_atom_forge_object(&forge, &object, 0, host.Map(zelk::lv2::kMsgKeyUri));
  lv2_atom_forge_key(&forge, host.Map(zelk::lv2::kPropNoteUri));
  lv2_atom_forge_string(&forge, "sixty", 5);
  lv2_atom_forge_pop(&forge, &object);
  lv2_atom_forge_object(&lv2.Forge(1), &object, 0, host.Map(zelk::lv2::kMsgBendUri));
  lv2_atom_forge_key(&forge, host.Map(zelk::lv2::kPropValueUri));
  lv2_atom_forge_double(&forge, 40.0);
  lv2_atom_forge_pop(&forge, &object);
  lv2_atom_forge_object(&lv2.Forge(2), &object, 0, host.Map("urn:example:unknown"));
  lv2_atom_forge_pop(&forge, &object);
  // Last, an event whose body runs past the sequence.
  const LV2_Atom_Event cut{{2}, {4000, host.Map(LV2_MIDI__MidiEvent)}};
  lv2.RawBytes(&cut, sizeof cut);
  for (int i = 0; i < 4; ++i) {
    lv2.Run(kBlock);
    twin.Run(kBlock);
    ASSERT_EQ(std::vector<float>(lv2.Left(), lv2.Left() + kBlock),
              std::vector<float>(twin.Left(), twin.Left() + kBlock));
  }
  EXPECT_EQ(ChunkOf(lv2), before);
}

// Bad state: a missing property, a wrong type, bytes that are no program chunk and a chunk cut
// short each give an error and leave the program as it was.
TEST_F(Lv2Plugin, BadStateIsRefusedAndChangesNothing) {
  Lv2Instance lv2(host, 48000.0, kBlock);
  lv2.Midi(0, {0xC0, 12});
  lv2.Run(kBlock);
  const auto before = ChunkOf(lv2);
  const LV2_URID key = host.Map(zelk::lv2::kChunkUri);
  const LV2_URID chunkType = host.Map(LV2_ATOM__Chunk);
  std::vector<uint8_t> cutShort(before.begin(), before.begin() + before.size() / 2);
  std::vector<uint8_t> notANumber = before;
  std::memset(notANumber.data() + 12, 0xFF, 8);
  struct Case {
    const char* name;
    std::map<LV2_URID, Lv2Instance::Property> state;
    LV2_State_Status expected;
  };
  const Case cases[] = {
      {"no property", {}, LV2_STATE_ERR_NO_PROPERTY},
      {"wrong type", {{key, {before, host.Map(LV2_ATOM__String)}}}, LV2_STATE_ERR_BAD_TYPE},
      {"cut short", {{key, {cutShort, chunkType}}}, LV2_STATE_ERR_UNKNOWN},
      {"not a number", {{key, {notANumber, chunkType}}}, LV2_STATE_ERR_UNKNOWN},
      {"empty", {{key, {{}, chunkType}}}, LV2_STATE_ERR_NO_PROPERTY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lv2.RestoreState(c.state), c.expected);
    lv2.Run(kBlock);
    EXPECT_EQ(ChunkOf(lv2), before);
  }
}

// The UI library as hosts find it: its descriptor, the idle interface, and no UI without the
// features it requires.
TEST_F(Lv2Plugin, UiLibraryDescribesItselfAndNeedsItsFeatures) {
  LilvUIs* uis = lilv_plugin_get_uis(host.Plugin());
  ASSERT_EQ(lilv_uis_size(uis), 1u);
  const LilvUI* ui = lilv_uis_get(uis, lilv_uis_begin(uis));
  LilvNode* x11 = Uri("http://lv2plug.in/ns/extensions/ui#X11UI");
  EXPECT_TRUE(lilv_ui_is_a(ui, x11));
  char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  lilv_free(path);
  lilv_uis_free(uis);
  ASSERT_NE(library, nullptr) << dlerror();
  using Entry = const LV2UI_Descriptor* (*)(uint32_t);
  const auto entry = reinterpret_cast<Entry>(dlsym(library, "lv2ui_descriptor"));
  ASSERT_NE(entry, nullptr);
  const LV2UI_Descriptor* descriptor = entry(0);
  ASSERT_NE(descriptor, nullptr);
  EXPECT_STREQ(descriptor->URI, zelk::lv2::kUiUri);
  EXPECT_EQ(entry(1), nullptr);
  EXPECT_NE(descriptor->extension_data(LV2_UI__idleInterface), nullptr);
  LV2_Feature map{LV2_URID__map, host.UridMap()};
  const LV2_Feature* noParent[] = {&map, nullptr};
  LV2UI_Widget widget = nullptr;
  const LV2UI_Write_Function write = [](LV2UI_Controller, uint32_t, uint32_t, uint32_t,
                                        const void*) {};
  EXPECT_EQ(descriptor->instantiate(descriptor, zelk::lv2::kPluginUri, "", write, nullptr, &widget,
                                    noParent),
            nullptr);
  dlclose(library);
}

}  // namespace

}  // namespace zelk
