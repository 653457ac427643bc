// zelk-manual-tables PRESET-SOURCE OUTPUT-DIR: writes the manual's generated parts:
// parameters.md (from the parameter table and its notes), controllers.md (from the engine's
// controller map) and sounds.md (from the factory bank and the comments in its source
// PRESET-SOURCE).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "synth/FactoryBank.h"
#include "synth/ParamTable.h"
#include "tools/manual/ControllerList.h"
#include "tools/manual/ParamNotes.h"
#include "tools/manual/ParamReference.h"
#include "tools/manual/PresetComments.h"
#include "tools/manual/SoundList.h"

using zelk::FactoryBank;
using zelk::ParamTable;
using zelk::manual::ControllerList;
using zelk::manual::ParamNotes;
using zelk::manual::ParamReference;
using zelk::manual::ParamSections;
using zelk::manual::PresetComment;
using zelk::manual::PresetComments;
using zelk::manual::SoundList;

namespace {

int Fail(const std::string& message) {
  std::cerr << "zelk-manual-tables: " << message << "\n";
  return 1;
}

// Written whole or not at all, so a failed run leaves no half chapter for the build to pick up.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    if (!(out << text) || !out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: zelk-manual-tables PRESET-SOURCE OUTPUT-DIR");
  const std::filesystem::path outDir = argv[2];

  std::ifstream source(argv[1]);
  if (!source) return Fail(std::string("cannot read ") + argv[1]);
  std::vector<PresetComment> comments;
  std::string error;
  if (!PresetComments::Parse(source, comments, error))
    return Fail(std::string(argv[1]) + ": " + error);

  std::ostringstream params;
  if (!ParamReference(ParamTable(), ParamNotes(), ParamSections()).Write(params, error))
    return Fail("parameter notes: " + error);
  std::ostringstream controllers;
  ControllerList(ParamTable()).Write(controllers);
  std::ostringstream sounds;
  if (!SoundList(FactoryBank(), comments).Write(sounds, error))
    return Fail(std::string(argv[1]) + ": " + error);

  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (!WriteFile(outDir / "parameters.md", params.str()) ||
      !WriteFile(outDir / "controllers.md", controllers.str()) ||
      !WriteFile(outDir / "sounds.md", sounds.str()))
    return Fail("cannot write to " + outDir.string());
  return 0;
}
