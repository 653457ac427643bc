/*
 * Drives a VST 2 plug-in module through its exported entry point as a host would, and reports each
 * rule it checks to a CheckLog. Each group that needs an instance creates its own, so edits made
 * in one do not carry over to the next. Rules that hold for plug-ins in general run on whatever
 * the module contains, while Zelk's exact values are compared only after IsZelk() says so.
 * FreshBankChunk and PeerChunk work as a pair: the bank taken from one module is handed to the
 * checks of another. What the plug-in sends back to the host is collected in the shared
 * HostRecorder.
 */
#include "tests/windows/AbiChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/windows/HostRecorder.h"
#include "tests/support/PluginInstance.h"

namespace zelk {

namespace {

// Zelk as a host sees it.
constexpr int32_t kZelkId = 0x5A656C6B;
constexpr int32_t kZelkVersion = 10201;
constexpr int32_t kZelkParams = 58;
constexpr int32_t kZelkPrograms = 100;
constexpr int32_t kZelkFlags = effFlagsHasEditor | effFlagsCanReplacing |
                               effFlagsCanDoubleReplacing | effFlagsProgramChunks | effFlagsIsSynth;
constexpr int kZelkEditorWidth = 1000;
constexpr int kZelkEditorHeight = 524;
constexpr size_t kZelkProgramChunkSize = 476;
constexpr uint8_t kZelkProgramChunkStart[] = {0x74, 0x66, 0x66, 0x70, 0x00, 0x00,
                                              0x01, 0x00, 0xE9, 0x03, 0x00, 0x00};

constexpr float kSampleRate = 44100.0f;
constexpr int32_t kBlock = 256;
constexpr int32_t kGuard = 16;
// 40 blocks of 256 frames are 10,240 frames, about 0.23 s at 44.1 kHz.
constexpr int kBlocks = 40;

// Turns failing indices into the detail text of a log entry. The first 12 are spelled out: 14
// failures give twelve numbers and "and 2 more". An empty list gives an empty text.
std::string IndexList(const std::vector<int>& indices) {
  if (indices.empty()) return {};
  std::string text = "at";
  for (size_t i = 0; i < indices.size() && i < 12; ++i) text += Printf(" %d", indices[i]);
  if (indices.size() > 12) text += Printf(" and %zu more", indices.size() - 12);
  return text;
}

// The first argument is the actual data, the second the expected. Sizes are compared first, so the
// loop can index both; equal data gives an empty text.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return Printf("%zu bytes, expected %zu", a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return Printf("first difference at byte %zu", i);
  }
  return {};
}

// Compares the common length only, so both lists should come from the same plug-in. An empty
// result means no difference, and callers use it as the test itself. A NaN counts as a difference
// even against another NaN.
std::string FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return Printf("parameter %zu is %.9g, expected %.9g", i, a[i], b[i]);
  }
  return {};
}

// Sets every parameter away from where the values are, so that a restore has work to do.
void Scramble(PluginInstance& plug, const std::vector<float>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    // A value of 0.3 goes to 1 and one of 0.7 to 0. Any value within 0..1 thus moves by at least
    // half the range, and one that is not restored cannot pass unnoticed.
    plug.Set(static_cast<int32_t>(i), values[i] < 0.5f ? 1.0f : 0.0f);
  }
}

// Host-side audio channels: each holds one block and a guard run behind it that the plug-in
// must leave alone.
template <typename Sample>
struct HostChannels {
  // 777 is exact in both float and double, so the guard can be tested with plain inequality.
  static constexpr Sample kGuardValue = static_cast<Sample>(777.0);

  // The pointers refer to the buffers inside data. Resizing a channel later would leave them
  // dangling, and a copied object would still point at the original's buffers.
  explicit HostChannels(int count) : data(count, std::vector<Sample>(kBlock + kGuard)) {
    for (auto& channel : data) pointers.push_back(channel.data());
  }
  // Sets the block to the given value and renews the guard behind it, so one call readies the
  // channels for the next render.
  void Fill(Sample value) {
    for (auto& channel : data) {
      std::fill(channel.begin(), channel.begin() + kBlock, value);
      std::fill(channel.begin() + kBlock, channel.end(), kGuardValue);
    }
  }
  bool GuardsIntact() const {
    for (const auto& channel : data) {
      for (int i = kBlock; i < kBlock + kGuard; ++i) {
        if (channel[i] != kGuardValue) return false;
      }
    }
    return true;
  }

  std::vector<std::vector<Sample>> data;
  std::vector<Sample*> pointers;
};

// What a stretch of rendered blocks looked like.
struct RenderSummary {
  // The flags start out true and can only be cleared, so one bad block marks the whole run. With
  // nothing added they stay true, which is why a run that never took place must not be judged by
  // them.
  bool allFinite = true;
  bool allWritten = true;
  bool guardsIntact = true;
  double peak = 0.0;
  double sumOfSquares = 0.0;
  long long samples = 0;

  template <typename Sample>
  void Add(const HostChannels<Sample>& channels, Sample poison) {
    guardsIntact = guardsIntact && channels.GuardsIntact();
    for (const auto& channel : channels.data) {
      for (int i = 0; i < kBlock; ++i) {
        const double x = channel[i];
        // A sample that still holds the poison value was not written by the plug-in.
        if (channel[i] == poison) allWritten = false;
        // Non-finite samples are noted and then left out, because a single NaN in the sum would
        // make the RMS useless for the remaining checks.
        if (!std::isfinite(x)) {
          allFinite = false;
          continue;
        }
        peak = std::max(peak, std::fabs(x));
        sumOfSquares += x * x;
        ++samples;
      }
    }
  }
  // Gives 0 when no finite sample was counted, instead of dividing by zero.
  double Rms() const { return samples ? std::sqrt(sumOfSquares / samples) : 0.0; }
};

// Sample is named by the caller and must match the render function passed in: float for
// processReplacing, double for processDoubleReplacing.
template <typename Sample, typename Render>
RenderSummary RenderBlocks(PluginInstance& plug, int inputs, int outputs, Render render) {
  const Sample poison = static_cast<Sample>(-12345.0);
  HostChannels<Sample> in(inputs);
  HostChannels<Sample> out(outputs);
  in.Fill(0);
  RenderSummary summary;
  for (int block = 0; block < kBlocks; ++block) {
    // Poisoned again before each block; otherwise a block the plug-in skipped would still hold the
    // previous block's audio and look written.
    out.Fill(poison);
    render(plug.Effect(), in.pointers.data(), out.pointers.data(), kBlock);
    summary.Add(out, poison);
  }
  return summary;
}

}  // namespace

// Only looks the two exports up. A missing entry point is reported by Exports and Identity.
AbiChecks::AbiChecks(const PluginModule& module, CheckLog& log)
    : mLog(log), mEntry(module.Export("VSTPluginMain")), mMain(module.Export("main")) {}

void AbiChecks::Exports() {
  mLog.Expect(mEntry != nullptr, "exports: VSTPluginMain");
  // Older hosts look for the entry point under the name main, so both names must lead to the same
  // address.
  mLog.Expect(mMain != nullptr && mMain == mEntry, "exports: main is VSTPluginMain");
}

void AbiChecks::Identity() {
  PluginInstance plug(mEntry, &HostRecorder::Callback);
  // The other groups return without a word when there is no valid instance; this is where that
  // failure is recorded.
  if (!mLog.Expect(plug.Valid(), "identity: the entry point returns an AEffect")) return;
  const AEffect* e = plug.Effect();
  mLog.ExpectEqual(e->magic, kEffectMagic, "identity: magic");
  mLog.Expect(e->dispatcher && e->process && e->setParameter && e->getParameter && e->object,
              "identity: dispatcher, callbacks and object are set");
  // Reads as "the flag implies the pointer": a plug-in that does not announce the function may
  // leave it null.
  mLog.Expect(!(e->flags & effFlagsCanReplacing) || e->processReplacing,
              "identity: processReplacing is set when the flags announce it");
  mLog.Expect(!(e->flags & effFlagsCanDoubleReplacing) || e->processDoubleReplacing,
              "identity: processDoubleReplacing is set when the flags announce it");
  mLog.Expect(e->numPrograms >= 1, "identity: at least one program",
              Printf("numPrograms %d", e->numPrograms));
  // 2400 is how VST 2.4 is reported.
  mLog.ExpectEqual(plug.Dispatch(effGetVstVersion), 2400, "identity: effGetVstVersion");
  char name[256] = "";
  const intptr_t named = plug.Dispatch(effGetEffectName, 0, 0, name);
  mLog.Expect(named == 1 && name[0], "identity: effGetEffectName gives a name");

  // The plug-in stores the address of its own rectangle here, so rect is still null if it gives no
  // answer. The result and the pointer must both agree with the editor flag.
  ERect* rect = nullptr;
  const intptr_t hasRect = plug.Dispatch(effEditGetRect, 0, 0, &rect);
  const bool hasEditor = (e->flags & effFlagsHasEditor) != 0;
  mLog.Expect(hasRect == (hasEditor ? 1 : 0) && (rect != nullptr) == hasEditor,
              "identity: effEditGetRect answers as the editor flag says",
              Printf("flag %d, result %d", hasEditor, static_cast<int>(hasRect)));

  // Beyond this point exact values are compared, which would mean nothing for another plug-in; the
  // log notes the skip and what was found instead.
  if (!plug.IsZelk()) {
    mLog.Skip("identity: Zelk's values", Printf("the DLL holds \"%s\" (unique ID 0x%08X), not Zelk",
                                                name, static_cast<unsigned>(e->uniqueID)));
    return;
  }
  // Both numbers are long long, so that int32_t fields and intptr_t dispatcher results fit in one
  // table.
  struct Field {
    const char* what;
    long long actual;
    long long expected;
  };
  const Field fields[] = {
      {"identity: uniqueID", e->uniqueID, kZelkId},
      {"identity: version", e->version, kZelkVersion},
      {"identity: numParams", e->numParams, kZelkParams},
      {"identity: numPrograms", e->numPrograms, kZelkPrograms},
      {"identity: numInputs", e->numInputs, 0},
      {"identity: numOutputs", e->numOutputs, 2},
      {"identity: flags", e->flags, kZelkFlags},
      {"identity: effGetPlugCategory", plug.Dispatch(effGetPlugCategory), kPlugCategEffect},
  };
  for (const Field& field : fields) mLog.ExpectEqual(field.actual, field.expected, field.what);
  mLog.ExpectEqual(name, "Zelk (no SSE2)", "identity: effGetEffectName");
  mLog.ExpectEqual(plug.Text(effGetVendorString), "Varno", "identity: effGetVendorString");
  mLog.ExpectEqual(plug.Text(effGetProductString), "", "identity: effGetProductString");
  // Must come before the size check, which reads through rect. For Zelk a missing rectangle has
  // already failed above, either against the editor flag or in the comparison of the flags.
  if (!rect) return;
  mLog.Expect(
      rect->right - rect->left == kZelkEditorWidth && rect->bottom - rect->top == kZelkEditorHeight,
      "identity: editor size 1000 x 524",
      Printf("%d x %d", rect->right - rect->left, rect->bottom - rect->top));
}

void AbiChecks::Parameters() {
  PluginInstance plug(mEntry, &HostRecorder::Callback);
  if (!plug.Valid()) return;
  const int32_t n = plug.Effect()->numParams;
  if (n <= 0) {
    mLog.Skip("parameters", "the plug-in has none");
    return;
  }
  if (plug.IsZelk()) {
    // Parameter 24 of the start-up preset is 171.98 on a cubic curve from 10 to 18000.
    const double expected = std::cbrt((171.98 - 10.0) / 17990.0);
    // Undoes the curve 10 + 17990 * x^3: 161.98 / 17990 is about 0.0090, and its cube root about
    // 0.208.
    const float actual = plug.Get(24);
    mLog.Expect(std::fabs(actual - expected) < 1e-6,
                "parameters: getParameter(24) of a new instance",
                Printf("%.9g, expected %.9g", actual, expected));
    // At 1.0 the same curve gives 10 + 17990 = 18000. The value travels in the float argument and
    // the parameter itself is not set.
    mLog.ExpectEqual(plug.Text(effVendorSpecific, effGetParamDisplay, 24, 1.0f), "18000",
                     "parameters: effVendorSpecific display of parameter 24 at 1.0");
  }

  const std::vector<float> original = plug.Params();
  // Failing indices are gathered per rule, so the log gets one entry for each rule and not one for
  // each parameter.
  std::vector<int> outside, unnamed, notAtZero, notAtOne, displayMismatch;
  for (int32_t i = 0; i < n; ++i) {
    // Written as a negated range test so that a NaN, for which both comparisons are false, also
    // counts as outside.
    if (!(original[i] >= 0.0f && original[i] <= 1.0f)) outside.push_back(i);
    const std::string name = plug.Text(effGetParamName, i);
    // "unchanged" is the text that comes back when the plug-in writes nothing, as the last check
    // of this method relies on.
    if (name.empty() || name == "unchanged" || name.size() > 32) unnamed.push_back(i);
    for (const float x : {0.0f, 1.0f}) {
      // The two ends of the range must read back exactly, so they are compared without a
      // tolerance.
      plug.Set(i, x);
      if (plug.Get(i) != x) (x == 0.0f ? notAtZero : notAtOne).push_back(i);
      // The host's display of a normalized value that is not set equals the display after
      // setting it: the float reaches the plug-in intact both ways.
      char text[512] = "unchanged";
      // The opcode asked for goes in the index, the parameter in the value and the float in opt.
      // An answer of 0xBEEF says the plug-in handled the request. A parameter that fails at both
      // ends is listed twice.
      const intptr_t answered = plug.Dispatch(effVendorSpecific, effGetParamDisplay, i, text, x);
      if (answered != 0xBEEF || text != plug.Text(effGetParamDisplay, i))
        displayMismatch.push_back(i);
    }
    // Put back before moving on, so each parameter is tested with the others at their original
    // values, and the comparison after the loop can ask for an exact match.
    plug.Set(i, original[i]);
  }
  mLog.Expect(outside.empty(), "parameters: every value reads within 0..1", IndexList(outside));
  mLog.Expect(unnamed.empty(), "parameters: every parameter has a name of at most 32 characters",
              IndexList(unnamed));
  mLog.Expect(notAtZero.empty(), "parameters: 0.0 set reads back 0.0", IndexList(notAtZero));
  mLog.Expect(notAtOne.empty(), "parameters: 1.0 set reads back 1.0", IndexList(notAtOne));
  mLog.Expect(displayMismatch.empty(),
              "parameters: display of a value passed as opt equals display after setting it",
              IndexList(displayMismatch));
  mLog.Expect(FirstDifference(plug.Params(), original).empty(),
              "parameters: original values set back read back exactly",
              FirstDifference(plug.Params(), original));

  // n is the first index past the end and -1 the one before the start; reads, writes and names are
  // all tried there.
  mLog.Expect(plug.Get(n) == 0.0f && plug.Get(-1) == 0.0f,
              "parameters: getParameter outside the range gives 0");
  plug.Set(n, 0.5f);
  plug.Set(-1, 0.5f);
  mLog.Expect(FirstDifference(plug.Params(), original).empty(),
              "parameters: setParameter outside the range changes nothing");
  mLog.ExpectEqual(plug.Text(effGetParamName, n), "unchanged",
                   "parameters: effGetParamName outside the range writes nothing");
}

void AbiChecks::Programs() {
  PluginInstance plug(mEntry, &HostRecorder::Callback);
  if (!plug.Valid()) return;
  const int32_t n = plug.Effect()->numPrograms;
  const intptr_t start = plug.Dispatch(effGetProgram);
  mLog.Expect(start >= 0 && start < n, "programs: the current program is a slot",
              Printf("%d of %d", static_cast<int>(start), n));

  std::vector<std::string> names;
  std::vector<int> resultMismatch;
  for (int32_t k = 0; k < n; ++k) {
    // Starts empty, so a slot for which nothing is written counts as nameless and has to answer 0.
    char name[512] = "";
    const intptr_t result = plug.Dispatch(effGetProgramNameIndexed, k, 0, name);
    names.emplace_back(name);
    if (result != (name[0] ? 1 : 0)) resultMismatch.push_back(k);
  }
  mLog.Expect(resultMismatch.empty(),
              "programs: effGetProgramNameIndexed gives 1 exactly for a name",
              IndexList(resultMismatch));
  if (plug.IsZelk()) {
    mLog.ExpectEqual(start, 0, "programs: a new instance is at program 0");
    mLog.ExpectEqual(names[0], "Accept No Substitute", "programs: name of program 0");
    mLog.ExpectEqual(names[84], "Yak Butter", "programs: name of program 84");
    mLog.ExpectEqual(names[85], "- 85 -", "programs: name of the empty slot 85");
  }

  std::vector<int> notSelected, nameMismatch, notRepeatable;
  std::vector<std::vector<float>> firstVisit;
  // The first pass selects each slot once, compares the two ways of asking for its name and keeps
  // its values for the second pass.
  for (int32_t k = 0; k < n; ++k) {
    plug.Dispatch(effSetProgram, 0, k);
    if (plug.Dispatch(effGetProgram) != k) notSelected.push_back(k);
    char indexed[512] = "";
    plug.Dispatch(effGetProgramNameIndexed, k, 0, indexed);
    if (plug.Text(effGetProgramName) != indexed) nameMismatch.push_back(k);
    firstVisit.push_back(plug.Params());
  }
  // Runs after all slots have been visited, so a selection that altered another slot, or carried
  // values over from the one before, shows up as a difference.
  for (int32_t k = 0; k < n; ++k) {
    plug.Dispatch(effSetProgram, 0, k);
    if (plug.Params() != firstVisit[k]) notRepeatable.push_back(k);
  }
  mLog.Expect(notSelected.empty(), "programs: effSetProgram selects every slot",
              IndexList(notSelected));
  mLog.Expect(nameMismatch.empty(), "programs: effGetProgramName is the selected slot's name",
              IndexList(nameMismatch));
  mLog.Expect(notRepeatable.empty(), "programs: selecting a slot again gives the same values",
              IndexList(notRepeatable));
  if (plug.IsZelk()) {
    // Without this, an effSetProgram that changed the number but never the sound would pass the
    // repeat test.
    mLog.Expect(firstVisit[0] != firstVisit[2], "programs: programs 0 and 2 differ");
  }

  const intptr_t before = plug.Dispatch(effGetProgram);
  // Slots run from 0 to n - 1, so n is the first invalid one.
  plug.Dispatch(effSetProgram, 0, n);
  mLog.ExpectEqual(plug.Dispatch(effGetProgram), before,
                   "programs: effSetProgram past the last slot changes nothing");
  // An array and not a literal, because the dispatcher takes a pointer to non-const data.
  char renamed[] = "Windows test";
  plug.Dispatch(effSetProgramName, 0, 0, renamed);
  mLog.ExpectEqual(plug.Text(effGetProgramName), renamed, "programs: effSetProgramName renames");
}

void AbiChecks::Chunks() {
  PluginInstance plug(mEntry, &HostRecorder::Callback);
  if (!plug.Valid()) return;
  if (!(plug.Effect()->flags & effFlagsProgramChunks)) {
    mLog.Skip("chunks", "the plug-in keeps no chunks");
    return;
  }
  // The reference for both restores below. It must be read before the first Scramble.
  const std::vector<float> values = plug.Params();
  const std::vector<uint8_t> program = plug.Chunk(false);
  if (!mLog.Expect(!program.empty(), "chunks: effGetChunk gives a program chunk")) return;
  if (plug.IsZelk()) {
    mLog.ExpectEqual(static_cast<long long>(program.size()), kZelkProgramChunkSize,
                     "chunks: program chunk size");
    // The size is tested first, so memcmp does not read past the end of a chunk that is too short.
    mLog.Expect(
        program.size() >= sizeof kZelkProgramChunkStart &&
            std::memcmp(program.data(), kZelkProgramChunkStart, sizeof kZelkProgramChunkStart) == 0,
        "chunks: program chunk header and state marker");
  }
  // Without this step a SetChunk that did nothing would leave the right values in place and pass.
  Scramble(plug, values);
  mLog.ExpectEqual(plug.SetChunk(program, false), 1, "chunks: effSetChunk takes the program chunk");
  mLog.Expect(plug.Params() == values, "chunks: the program chunk restores every value",
              FirstDifference(plug.Params(), values));

  const std::string name = plug.Text(effGetProgramName);
  // Taken after the program chunk has put the values back, so the bank holds the same reference
  // values.
  const std::vector<uint8_t> bank = plug.Chunk(true);
  if (!mLog.Expect(!bank.empty(), "chunks: effGetChunk gives a bank chunk")) return;
  // The name is changed as well, since a bank has to bring back names along with the values.
  char renamed[] = "Renamed";
  plug.Dispatch(effSetProgramName, 0, 0, renamed);
  Scramble(plug, values);
  mLog.ExpectEqual(plug.SetChunk(bank, true), 1, "chunks: effSetChunk takes the bank chunk");
  mLog.ExpectEqual(plug.Text(effGetProgramName), name, "chunks: the bank chunk restores the name");
  mLog.Expect(plug.Params() == values, "chunks: the bank chunk restores every value",
              FirstDifference(plug.Params(), values));

  // Cut inside the last value: the data runs out.
  const std::vector<uint8_t> cut(program.begin(), program.end() - 4);
  // For Zelk this leaves 472 of the 476 bytes. The plug-in must answer 0 rather than accept a
  // partial state.
  mLog.ExpectEqual(plug.SetChunk(cut, false), 0, "chunks: a cut program chunk is refused");
}

void AbiChecks::Processing() {
  PluginInstance plug(mEntry, &HostRecorder::Callback);
  if (!plug.Valid()) return;
  AEffect* e = plug.Effect();
  if (e->numOutputs <= 0) {
    mLog.Skip("processing", "the plug-in has no outputs");
    return;
  }
  // At least two input channels are supplied even to a plug-in that declares none, as Zelk does,
  // so the pointer array is never empty.
  const int inputs = std::max(e->numInputs, 2);
  const int outputs = e->numOutputs;
  // Sample rate and block size have to be set before the first process call.
  plug.Start(kSampleRate, kBlock);

  // Before any note: silence, added to what the host's buffers hold.
  HostChannels<float> in(inputs);
  HostChannels<float> out(outputs);
  in.Fill(0.0f);
  // process adds to the buffer, while the replacing calls overwrite it. Silence added to 0.25
  // leaves 0.25; a plug-in that overwrote the buffer would leave 0.
  out.Fill(0.25f);
  e->process(e, in.pointers.data(), out.pointers.data(), kBlock);
  bool added = true;
  for (const auto& channel : out.data) {
    for (int i = 0; i < kBlock; ++i) added = added && std::fabs(channel[i] - 0.25f) < 1e-6f;
  }
  mLog.Expect(added, "processing: process adds silence to the host's samples");
  mLog.Expect(out.GuardsIntact(), "processing: process writes no more than the block");

  // The recorder is shared between instances. It is cleared right before the note, so that the
  // count of one event at the end refers to this note alone.
  HostRecorder::Instance().Clear();
  // 0x90 is a note on for the first channel, with note 60 (middle C) and velocity 100.
  mLog.ExpectEqual(plug.SendMidi(0x90, 60, 100), 1, "processing: effProcessEvents takes a note on");
  const bool replacing = e->flags & effFlagsCanReplacing;
  const bool doubles = e->flags & effFlagsCanDoubleReplacing;
  RenderSummary floatRun;
  RenderSummary doubleRun;
  if (replacing) floatRun = RenderBlocks<float>(plug, inputs, outputs, e->processReplacing);
  // Continues on the same instance with no note off in between, so the double run hears the note
  // about 0.23 s in when a float run came first.
  if (doubles) doubleRun = RenderBlocks<double>(plug, inputs, outputs, e->processDoubleReplacing);
  struct Run {
    const char* name;
    bool offered;
    const RenderSummary& summary;
  };
  for (const Run& run : {Run{"processReplacing", replacing, floatRun},
                         Run{"processDoubleReplacing", doubles, doubleRun}}) {
    const std::string prefix = std::string("processing: ") + run.name;
    // A summary that was never filled has all its flags true, so a call that is not offered must
    // be skipped, not judged.
    if (!run.offered) {
      mLog.Skip(prefix, "not offered");
      continue;
    }
    const RenderSummary& s = run.summary;
    mLog.Expect(s.allWritten, prefix + " writes every frame of every output");
    mLog.Expect(s.guardsIntact, prefix + " writes no more than the block");
    mLog.Expect(s.allFinite, prefix + " renders finite samples");
    if (plug.IsZelk()) {
      // An RMS of 1e-4 is -80 dB relative to full scale: enough to tell a sounding note from
      // silence without fixing its level.
      mLog.Expect(s.Rms() > 1e-4, prefix + " sounds a note", Printf("rms %.3g", s.Rms()));
      mLog.Expect(s.peak <= 1.0, prefix + " stays within the limiter's ceiling",
                  Printf("peak %.6f", s.peak));
    }
  }
  if (!plug.IsZelk()) {
    mLog.Skip("processing: sound and MIDI through", "not Zelk: what it renders is its own");
    return;
  }
  // Read after the render runs, so events the plug-in sends while processing are counted too. The
  // size is tested first, since midi[0] does not exist when nothing came back.
  const auto& midi = HostRecorder::Instance().Midi();
  mLog.Expect(midi.size() == 1 && midi[0].bytes[0] == 0x90 && midi[0].bytes[1] == 60 &&
                  midi[0].bytes[2] == 100,
              "processing: the note on is passed through to the host",
              Printf("%zu events back", midi.size()));
}

// Empty when there is no valid instance or the plug-in keeps no chunks. The bytes are returned by
// value and outlive the instance made here.
std::vector<uint8_t> AbiChecks::FreshBankChunk() {
  PluginInstance plug(mEntry, &HostRecorder::Callback);
  if (!plug.Valid() || !(plug.Effect()->flags & effFlagsProgramChunks)) return {};
  return plug.Chunk(true);
}

// Expects a bank from a new, untouched instance of the other module. This side's own bank is read
// before anything is loaded, so two start-up states are compared byte for byte.
void AbiChecks::PeerChunk(const std::vector<uint8_t>& peer, const std::string& peerName) {
  PluginInstance plug(mEntry, &HostRecorder::Callback);
  if (!plug.Valid()) return;
  const std::vector<uint8_t> own = plug.Chunk(true);
  mLog.Expect(own == peer, "chunks: a new instance's bank chunk equals the one of " + peerName,
              FirstDifference(own, peer));
  mLog.ExpectEqual(plug.SetChunk(peer, true), 1,
                   "chunks: the bank chunk of " + peerName + " loads");
  // Loading limits stored values to their ranges, so the first read-back may differ from what
  // was loaded; from then on a bank goes round unchanged.
  const std::vector<uint8_t> loaded = plug.Chunk(true);
  // Loads the bank just read back. A value stored beyond its range was already limited by the
  // first load, so this second trip must change nothing.
  plug.SetChunk(loaded, true);
  mLog.Expect(plug.Chunk(true) == loaded, "chunks: the loaded bank goes round unchanged",
              FirstDifference(plug.Chunk(true), loaded));
}

}  // namespace zelk
