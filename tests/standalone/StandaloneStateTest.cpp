// The standalone instrument's state: programs and banks as VST 2 preset files, the settings
// file, what happens to damaged files, and stepping through the programs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plug/IStateBlob.h"
#include "standalone/PresetFiles.h"
#include "standalone/ProgramStrip.h"
#include "standalone/SessionSettings.h"
#include "standalone/SettingsStore.h"
#include "standalone/StandalonePlug.h"
#include "tests/support/ToolRun.h"

using zelk::editor::ViewSize;
using zelk::plug::PresetFile;
using zelk::standalone::AudioSystem;
using zelk::standalone::PresetFiles;
using zelk::standalone::ProgramStrip;
using zelk::standalone::SessionSettings;
using zelk::standalone::SettingsStore;
using zelk::standalone::StandalonePlug;

namespace zelk {

namespace fs = std::filesystem;
using Kind = PresetFiles::Kind;

namespace {

// zelk-render with the built plug-in; its exit status.
int RunRender(std::vector<std::string> args) {
  // The list is taken by value, so putting the plug-in option in front leaves the caller's own
  // list untouched.
  args.insert(args.begin(), {"--plugin", ZELK_PLUGIN_PATH});
  return ToolRun::Start(args).status;
}

// Gives each test a new folder under /tmp and helpers that carry file contents as std::string, so
// zero bytes inside a preset file survive reading, patching and comparing.
class StandaloneState : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal; the finished name is then copied into mDir.
    char pattern[] = "/tmp/zelk_standalone_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
  }
  void TearDown() override { fs::remove_all(mDir); }
  std::string Path(const std::string& name) const { return (mDir / name).string(); }
  // A file that cannot be opened reads as an empty string, so two missing files would compare
  // equal. That is why the saves before a comparison are checked with ASSERT.
  static std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  static void Write(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line reads it. An existing file is replaced whole.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The whole bank as it would be saved, current program included, so that two states of a plug
  // can be compared in one go.
  static std::vector<uint8_t> Bank(StandalonePlug& plug) {
    return PresetFiles::Capture(plug, Kind::kBank).Bytes();
  }

  fs::path mDir;
};

// Passes one edited state through three plugs. The program file must match after the first reload;
// banks are compared only between the second and third saves, when both come from a plug that had
// loaded a bank.
TEST_F(StandaloneState, ProgramAndBankFilesRoundTripByteForByte) {
  StandalonePlug first;
  first.LoadPreset(58);
  first.ParamAt(1)->SetValueLimited(2.5);
  first.ParamChanged(1);
  ASSERT_EQ(PresetFiles::Save(first, Path("one.fxp"), Kind::kProgram), "");
  ASSERT_EQ(PresetFiles::Save(first, Path("one.fxb"), Kind::kBank), "");
  const std::string program = Slurp(Path("one.fxp"));
  // 60 bytes of header, then 476 of state. The name field begins at byte 28, and "Rough Strings"
  // is 13 characters long.
  EXPECT_EQ(program.size(), 60u + 476u);
  EXPECT_EQ(program.substr(28, 13), "Rough Strings");

  StandalonePlug second;
  ASSERT_EQ(PresetFiles::Load(second, Path("one.fxb"), Kind::kBank), "");
  EXPECT_EQ(second.CurrentPresetIndex(), 58);
  // The file brings 2.5 back exactly, so no tolerance is needed here, unlike the value given to
  // zelk-render as text in the next test.
  EXPECT_EQ(second.ParamAt(1)->Value(), 2.5);
  ASSERT_EQ(PresetFiles::Save(second, Path("two.fxb"), Kind::kBank), "");
  ASSERT_EQ(PresetFiles::Save(second, Path("two.fxp"), Kind::kProgram), "");
  EXPECT_EQ(Slurp(Path("two.fxp")), program);

  // A loaded bank holds factory values beyond a range limited: from then on it is stable.
  StandalonePlug third;
  // The bank goes first because it also sets the current program to 58. The program file then
  // lands in that slot with the values it already holds, so the bank saved next must not differ.
  ASSERT_EQ(PresetFiles::Load(third, Path("two.fxb"), Kind::kBank), "");
  ASSERT_EQ(PresetFiles::Load(third, Path("one.fxp"), Kind::kProgram), "");
  ASSERT_EQ(PresetFiles::Save(third, Path("three.fxb"), Kind::kBank), "");
  EXPECT_EQ(Slurp(Path("three.fxb")), Slurp(Path("two.fxb")));
}

// What the plug-in writes in a host (here through zelk-render) loads in the standalone, and the
// other way round, byte for byte once the bank has been loaded somewhere.
TEST_F(StandaloneState, FilesMoveBetweenThePluginAndTheStandalone) {
  // The preset is chosen by name here; the check on index 58 below ties that name to the same slot
  // the standalone uses.
  ASSERT_EQ(RunRender({"--preset", "Rough Strings", "--param", "output volume=2.5", "--save-fxp",
                       Path("plugin.fxp"), "--save-fxb", Path("plugin.fxb")}),
            0);
  StandalonePlug plug;
  ASSERT_EQ(PresetFiles::Load(plug, Path("plugin.fxb"), Kind::kBank), "");
  ASSERT_EQ(PresetFiles::Load(plug, Path("plugin.fxp"), Kind::kProgram), "");
  EXPECT_EQ(plug.CurrentPresetIndex(), 58);
  EXPECT_NEAR(plug.ParamAt(1)->Value(), 2.5, 0.005);  // as near as the display shows it
  ASSERT_EQ(PresetFiles::Save(plug, Path("standalone.fxp"), Kind::kProgram), "");
  ASSERT_EQ(PresetFiles::Save(plug, Path("standalone.fxb"), Kind::kBank), "");
  // Only the program files are compared on this first leg, since the plug-in's bank had not been
  // loaded anywhere before. The bank saved here had been, so the second leg compares both kinds.
  EXPECT_EQ(Slurp(Path("standalone.fxp")), Slurp(Path("plugin.fxp")));

  ASSERT_EQ(RunRender({"--load-fxb", Path("standalone.fxb"), "--load-fxp", Path("standalone.fxp"),
                       "--save-fxb", Path("again.fxb"), "--save-fxp", Path("again.fxp")}),
            0);
  EXPECT_EQ(Slurp(Path("again.fxb")), Slurp(Path("standalone.fxb")));
  EXPECT_EQ(Slurp(Path("again.fxp")), Slurp(Path("standalone.fxp")));
}

// Each case spoils a good file in one way and expects its own reason, then checks that neither the
// bank bytes nor the current program moved.
TEST_F(StandaloneState, BadFilesAreRefusedWithTheirReasonAndChangeNothing) {
  StandalonePlug plug;
  ASSERT_EQ(PresetFiles::Save(plug, Path("good.fxp"), Kind::kProgram), "");
  ASSERT_EQ(PresetFiles::Save(plug, Path("good.fxb"), Kind::kBank), "");
  const std::string program = Slurp(Path("good.fxp"));
  const std::string bank = Slurp(Path("good.fxb"));
  std::string foreign = program;
  // Bytes 16 to 19 hold the plug-in's identifier. Four letters replace four, so the sizes in the
  // header still agree and the load gets as far as the identifier.
  foreign.replace(16, 4, "Abcd");
  std::string oldMarker = program;
  // 999 is 0x3E7, stored low byte first, so changing this one byte is enough as long as the byte
  // after it already holds 3.
  oldMarker[68] = static_cast<char>(0xE7);  // state marker 999
  std::string notANumber = program;
  // The length 8 is needed: without it the string would end at the first zero and be empty. Low
  // byte first, the eight bytes make the double 0x7FF8000000000000, which is a NaN.
  notANumber.replace(72, 8, std::string("\0\0\0\0\0\0\xF8\x7F", 8));
  std::string headerless = bank;
  headerless.replace(160, 4, "abcd");  // the bank chunk's magic
  std::string cutBank = bank;          // consistent sizes, a bank chunk that ends inside an entry
  // Shortening alone would be caught by the length check, so both size fields are corrected below
  // to let the load reach the entries themselves.
  cutBank.resize(bank.size() - 100);
  // Writes a word high byte first, the order the preset header uses: 0x01020304 becomes 01 02 03
  // 04.
  auto setWord = [](std::string& bytes, std::size_t at, uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(word >> (24 - 8 * i));
  };
  // The size at byte 4 leaves out the first 8 bytes of the file, and the one at 156 counts from
  // byte 160 where the chunk begins. A file of 1000 bytes would carry 992 and 840.
  setWord(cutBank, 4, static_cast<uint32_t>(cutBank.size() - 8));
  setWord(cutBank, 156, static_cast<uint32_t>(cutBank.size() - 160));
  // The "cut" case keeps 300 of 536 bytes under a header that still announces the full length. The
  // "missing" case is an empty file, which differs from the absent one tried after the loop.
  const struct {
    const char* what;
    std::string bytes;
    Kind kind;
    const char* reason;
  } cases[] = {
      {"missing", "", Kind::kProgram, "is too short for a preset file"},
      {"cut", program.substr(0, 300), Kind::kProgram,
       "has a length that disagrees with its header"},
      {"foreign", foreign, Kind::kProgram, "belongs to another plug-in"},
      {"bank as program", bank, Kind::kProgram, "is a bank, not a program"},
      {"program as bank", program, Kind::kBank, "is a program, not a bank"},
      {"marker below 1000", oldMarker, Kind::kProgram, "does not hold a Zelk program"},
      {"not a number", notANumber, Kind::kProgram, "holds damaged program values"},
      {"bank without its header", headerless, Kind::kBank, "does not hold a Zelk bank"},
      {"bank cut inside an entry", cutBank, Kind::kBank, "holds a damaged bank"},
  };
  // The good files were saved before this change of program, so a refused load that still got
  // through in part would show up in the index or in the bytes.
  plug.LoadPreset(12);
  const std::vector<uint8_t> before = Bank(plug);
  for (const auto& c : cases) {
    Write(Path("bad"), c.bytes);
    EXPECT_EQ(PresetFiles::Load(plug, Path("bad"), c.kind), c.reason) << c.what;
    EXPECT_EQ(Bank(plug), before) << c.what;
    EXPECT_EQ(plug.CurrentPresetIndex(), 12) << c.what;
  }
  EXPECT_EQ(PresetFiles::Load(plug, Path("absent.fxp"), Kind::kProgram), "cannot be read");
}

// Saving a preset does not create folders, and the empty test folder shows that no partial file
// stays behind either.
TEST_F(StandaloneState, SavingIntoAFolderThatIsNotThereLeavesNothing) {
  StandalonePlug plug;
  const std::string failure = PresetFiles::Save(plug, Path("no/such/a.fxp"), Kind::kProgram);
  EXPECT_NE(failure.find("cannot write"), std::string::npos) << failure;
  EXPECT_TRUE(fs::is_empty(mDir));
}

TEST_F(StandaloneState, SettingsRoundTripAndStrayLinesAreRefused) {
  SessionSettings settings;
  settings.audio.system = AudioSystem::kAlsa;
  settings.audio.device = "hw:1,0";
  settings.audio.sampleRate = 44100;
  settings.audio.bufferFrames = 128;
  settings.audio.midiInputs = {"20:0", "Keystation:midi"};
  settings.viewKept = true;
  settings.view = ViewSize::k150;
  settings.keyboard = false;
  SessionSettings read;
  std::string reason;
  ASSERT_TRUE(SessionSettings::Parse(settings.Format(), &read, &reason)) << reason;
  EXPECT_EQ(read.Format(), settings.Format());
  // Comparing the formatted texts alone would miss a field that Format left out, so some fields
  // are also compared directly.
  EXPECT_EQ(read.audio.midiInputs, settings.audio.midiInputs);
  EXPECT_EQ(read.view, ViewSize::k150);

  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"audio = pulse\n", "line 1 has a value audio cannot take"},
      {"# kept\n\nrate = 48k\n", "line 3 has a value rate cannot take"},
      {"buffer = 99999\n", "line 1 has a value buffer cannot take"},
      {"keyboard = maybe\n", "line 1 has a value keyboard cannot take"},
      {"view = 120\n", "line 1 has a value view cannot take"},
      {"volume = 11\n", "line 1 is not a setting"},
      {"\x89PNG\r\n", "line 1 is not a setting"},
  };
  for (const auto& c : cases) {
    // Starts from filled settings rather than defaults, so a parse that wrote some fields before
    // failing would be noticed.
    SessionSettings kept = settings;
    EXPECT_FALSE(SessionSettings::Parse(c.text, &kept, &reason)) << c.text;
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(kept.Format(), settings.Format());
  }
}

TEST_F(StandaloneState, TheFolderFollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // setenv may invalidate the pointer getenv returned, so the text is copied first. Afterwards the
  // pointer serves only to tell a variable that was unset from one that was set but empty.
  const std::string previous = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(SettingsStore::DefaultFolder(), "/somewhere/config/zelk");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // a relative folder is not taken, as XDG asks
  EXPECT_EQ(SettingsStore::DefaultFolder(), std::string(std::getenv("HOME")) + "/.config/zelk");
  if (saved) {
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TEST_F(StandaloneState, StateIsKeptAndRestoredInAFolderItMakes) {
  // Neither config nor zelk exists yet, so the first save has to make both levels.
  const SettingsStore store(Path("config/zelk"));
  StandalonePlug plug;
  plug.LoadPreset(30);
  SessionSettings settings;
  settings.audio.device = "null";
  ASSERT_EQ(store.SaveBank(plug), "");
  ASSERT_EQ(store.SaveSettings(settings), "");

  StandalonePlug next;
  SessionSettings read;
  EXPECT_EQ(store.LoadBank(next), "");
  EXPECT_EQ(store.LoadSettings(&read), "");
  EXPECT_EQ(next.CurrentPresetIndex(), 30);
  EXPECT_EQ(read.audio.device, "null");
  // Nothing kept yet is no error.
  SessionSettings fresh;
  EXPECT_EQ(SettingsStore(Path("empty")).LoadSettings(&fresh), "");
  EXPECT_EQ(SettingsStore(Path("empty")).LoadBank(next), "");
}

TEST_F(StandaloneState, DamagedFilesAreReportedAndMovedAsideNeverLost) {
  // Write opens a file but makes no folder, so this one must exist beforehand.
  fs::create_directories(Path("zelk"));
  const SettingsStore store(Path("zelk"));
  const std::string settingsPath = Path("zelk/settings.conf");
  const std::string bankPath = Path("zelk/bank.fxb");
  // The second round finds the name .damaged taken and must move on to .damaged.1 instead of
  // overwriting the earlier file.
  for (int round = 0; round < 2; ++round) {
    Write(settingsPath, "rate = fast\n");
    Write(bankPath, "not a bank");
    SessionSettings settings;
    settings.audio.device = "kept";
    const std::string aside = round == 0 ? ".damaged" : ".damaged.1";
    EXPECT_EQ(store.LoadSettings(&settings),
              "'" + settingsPath + "' is damaged: line 1 has a value rate cannot take; moved " +
                  "aside to '" + settingsPath + aside + "'");
    // A failed load leaves the caller's settings as they were, and likewise the new plug below
    // stays on program 0.
    EXPECT_EQ(settings.audio.device, "kept");
    StandalonePlug plug;
    EXPECT_EQ(store.LoadBank(plug), "'" + bankPath +
                                        "' is too short for a preset file; moved aside to '" +
                                        bankPath + aside + "'");
    EXPECT_EQ(plug.CurrentPresetIndex(), 0);
    // The file is moved and not copied, so the next start finds nothing in its place, which counts
    // as no error.
    EXPECT_FALSE(fs::exists(settingsPath));
    EXPECT_EQ(Slurp(bankPath + aside), "not a bank");
  }
  EXPECT_EQ(Slurp(settingsPath + ".damaged"), "rate = fast\n");
}

TEST_F(StandaloneState, StepsGoThroughTheProgramsThatAreThereAndWrapRound) {
  StandalonePlug plug;
  const struct {
    int from;
    int step;
    int to;
  } cases[] = {{0, 1, 1}, {5, -1, 4}, {84, 1, 0}, {0, -1, 84}};
  for (const auto& c : cases) {
    plug.LoadPreset(c.from);
    ProgramStrip::StepProgram(plug, c.step);
    EXPECT_EQ(plug.CurrentPresetIndex(), c.to) << c.from << " " << c.step;
  }
}

}  // namespace

}  // namespace zelk
