#pragma once

#include <string>

#include "standalone/SessionSettings.h"

namespace zelk::plug {
class IPlugBase;
}  // namespace zelk::plug

namespace zelk::standalone {

// Where the program keeps what it restores at the next start: the settings and the bank (with
// its current program) as a VST 2 bank file, in $XDG_CONFIG_HOME/zelk, else ~/.config/zelk.
// Files are written whole or not at all. A file that cannot be read back is reported, moved
// aside under a name of its own (never overwritten, never deleted) and the defaults used.
class SettingsStore {
public:
  static constexpr const char* kSettingsFile = "settings.conf";
  static constexpr const char* kBankFile = "bank.fxb";

  // The folder; empty when neither XDG_CONFIG_HOME nor HOME is set.
  static std::string DefaultFolder();
  explicit SettingsStore(std::string folder) : mFolder(std::move(folder)) {}

  // Each returns an empty text, or one line to tell the user (a damaged file set aside, a
  // file that could not be written). A missing file is not an error.
  std::string LoadSettings(SessionSettings* settings) const;
  std::string SaveSettings(const SessionSettings& settings) const;
  std::string LoadBank(plug::IPlugBase& plug) const;
  std::string SaveBank(plug::IPlugBase& plug) const;

  // Renames a file to NAME.damaged, or NAME.damaged.N with the first N not taken; the new
  // name, or empty when it could not be moved.
  static std::string SetAside(const std::string& path);

  const std::string& Folder() const { return mFolder; }

private:
  std::string PathOf(const char* name) const { return mFolder + "/" + name; }
  std::string MakeFolder() const;
  static std::string Damaged(const std::string& path, const std::string& reason);

  std::string mFolder;
};

}  // namespace zelk::standalone
