/*
 * Carries programs and banks between the plug-in and preset files. Save captures the state into a
 * PresetFile under the instance lock, then writes its bytes with the lock released; Load reads a
 * file against the plug-in's id and hands it to Apply. Apply makes its checks on kind, id, size
 * and chunk marker before it takes the lock and loads. Refusals come back as phrases without a
 * subject, so the caller can put the file's name in front.
 */
#include "standalone/PresetFiles.h"

#include "plug/IPlugBase.h"
#include "plug/IStateBlob.h"
#include "standalone/AtomicFile.h"
#include "synth/ProgramState.h"

using zelk::platform::ILockGuard;
using zelk::plug::IPlugBase;
using zelk::plug::IStateBlob;
using zelk::plug::PresetFile;

namespace zelk::standalone {

using plug::PresetFile;

namespace {

// What this plug-in reads as the chunk of that kind, before anything is applied: a program
// chunk names the program state's marker, a bank chunk the bank's format version.
bool Recognised(const IStateBlob& chunk, PresetFile::Kind kind) {
  int pos = 0;
  const int32_t version = chunk.ReadChunkHeader(&pos);
  // A bank needs a header that moved pos past 0; a version above kChunkVersion passes too.
  if (kind == PresetFile::Kind::kBank) return pos > 0 && version >= IStateBlob::kChunkVersion;
  // A program may still have pos at 0. The integer found there decides: 1000 up to kMarker passes,
  // 999 or kMarker + 1 does not.
  int32_t marker = 0;
  return pos >= 0 && chunk.GetInt(&marker, pos) > 0 && marker >= 1000 &&
         marker <= synth::ProgramState::kMarker;
}

}  // namespace

PresetFile PresetFiles::Capture(IPlugBase& plug, Kind kind) {
  // Held to the end, so that the chunk, the program's name and the current index describe the same
  // moment.
  ILockGuard guard(plug.InstanceLock());
  PresetFile file;
  file.kind = kind;
  file.pluginId = plug.UniqueID();
  file.pluginVersion = plug.VersionNumber(true);  // as the plug-in reports it to hosts
  IStateBlob chunk;
  // The chunk is still empty here, which is how Save learns that there is nothing to write.
  if (!plug.SaveChunk(chunk, kind == Kind::kBank)) return file;
  file.chunk.assign(chunk.Data(), chunk.Data() + chunk.Size());
  if (kind == Kind::kProgram) {
    file.count = plug.NParams();
    file.programName = plug.PresetName(plug.CurrentPresetIndex());
  } else {
    file.count = plug.NPresets();
    file.currentProgram = plug.CurrentPresetIndex();
  }
  return file;
}

std::string PresetFiles::Apply(IPlugBase& plug, const PresetFile& file, Kind kind) {
  const bool program = kind == Kind::kProgram;
  if (file.kind != kind) return program ? "is a bank, not a program" : "is a program, not a bank";
  if (file.pluginId != plug.UniqueID())
    return PresetFile::Reason(PresetFile::Error::kForeignPlugin);
  IStateBlob chunk;
  if (!chunk.Assign(file.chunk.data(), static_cast<int>(file.chunk.size())))
    return "is too large to load";
  if (!Recognised(chunk, kind)) {
    return program ? "does not hold a Zelk program" : "does not hold a Zelk bank";
  }
  ILockGuard guard(plug.InstanceLock());
  if (plug.LoadChunk(chunk, !program) < 0) {
    return program ? "holds damaged program values" : "holds a damaged bank";
  }
  // Comes after LoadChunk, since the program is picked from the bank just loaded. An index outside
  // the slots skips only this selection; the bank stays loaded.
  if (!program && file.currentProgram >= 0 && file.currentProgram < plug.NPresets())
    plug.LoadPreset(file.currentProgram);
  return {};
}

std::string PresetFiles::Load(IPlugBase& plug, const std::string& path, Kind kind) {
  PresetFile file;
  const PresetFile::Error error = PresetFile::Load(path, plug.UniqueID(), &file);
  if (error != PresetFile::Error::kNone) return PresetFile::Reason(error);
  return Apply(plug, file, kind);
}

std::string PresetFiles::Save(IPlugBase& plug, const std::string& path, Kind kind) {
  const PresetFile file = Capture(plug, kind);
  if (file.chunk.empty()) return "cannot save '" + path + "': the state could not be read";
  return AtomicFile::Write(path, file.Bytes());
}

}  // namespace zelk::standalone
