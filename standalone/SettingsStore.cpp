/*
 * Finds the settings folder and loads and saves the two files in it. Loading treats a missing file
 * as nothing to do; a file whose content is refused goes through Damaged, which moves it aside and
 * makes the line for the user. Saving first makes the folder, then writes through AtomicFile or
 * PresetFiles. With an empty folder name loading does nothing and saving reports why it cannot.
 */
#include "standalone/SettingsStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "standalone/AtomicFile.h"
#include "standalone/PresetFiles.h"

using zelk::plug::IPlugBase;

namespace zelk::standalone {

namespace {

// Larger settings files are not ours.
constexpr std::streamoff kMaxSettingsBytes = 1 << 20;

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

std::string SettingsStore::DefaultFolder() {
  // Only an absolute path counts; a relative XDG_CONFIG_HOME is passed over and HOME is tried.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
    return std::string(config) + "/zelk";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.config/zelk";
  return {};
}

std::string SettingsStore::SetAside(const std::string& path) {
  std::string target = path + ".damaged";
  // If "bank.fxb.damaged" is taken, "bank.fxb.damaged.1" is tried, then ".2" and so on.
  for (int n = 1; Exists(target); ++n) target = path + ".damaged." + std::to_string(n);
  // link, then unlink: a name that appeared meanwhile is never replaced.
  if (link(path.c_str(), target.c_str()) != 0 || unlink(path.c_str()) != 0) return {};
  return target;
}

std::string SettingsStore::Damaged(const std::string& path, const std::string& reason) {
  const std::string aside = SetAside(path);
  if (aside.empty()) return "'" + path + "' " + reason + "; it could not be moved aside";
  return "'" + path + "' " + reason + "; moved aside to '" + aside + "'";
}

std::string SettingsStore::LoadSettings(SessionSettings* settings) const {
  if (mFolder.empty()) return {};
  const std::string path = PathOf(kSettingsFile);
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  // Checked before the content is read, so a huge file is not taken into memory.
  if (size > kMaxSettingsBytes) return Damaged(path, "is too large to be Zelk's settings");
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::string reason;
  // Parse leaves *settings alone when it fails, so the caller goes on with the values it passed
  // in.
  if (!SessionSettings::Parse(text, settings, &reason))
    return Damaged(path, "is damaged: " + reason);
  return {};
}

std::string SettingsStore::LoadBank(IPlugBase& plug) const {
  if (mFolder.empty()) return {};
  const std::string path = PathOf(kBankFile);
  if (!Exists(path)) return {};
  // Any refusal moves the file away, which leaves the name free for the bank saved later.
  const std::string refusal = PresetFiles::Load(plug, path, PresetFiles::Kind::kBank);
  return refusal.empty() ? refusal : Damaged(path, refusal);
}

std::string SettingsStore::MakeFolder() const {
  if (mFolder.empty()) return "there is no folder for settings: HOME is not set";
  // Each missing folder on the way, as mkdir -p does.
  for (std::size_t end = mFolder.find('/', 1);; end = mFolder.find('/', end + 1)) {
    const std::string part = mFolder.substr(0, end);
    // A folder that is there already is the usual case, not a failure.
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
      return "cannot make the folder '" + part + "': " + std::strerror(errno);
    if (end == std::string::npos) return {};
  }
}

std::string SettingsStore::SaveSettings(const SessionSettings& settings) const {
  if (std::string failure = MakeFolder(); !failure.empty()) return failure;
  return AtomicFile::Write(PathOf(kSettingsFile), settings.Format());
}

std::string SettingsStore::SaveBank(IPlugBase& plug) const {
  if (std::string failure = MakeFolder(); !failure.empty()) return failure;
  return PresetFiles::Save(plug, PathOf(kBankFile), PresetFiles::Kind::kBank);
}

}  // namespace zelk::standalone
