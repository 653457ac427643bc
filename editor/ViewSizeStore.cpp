/*
 * Keeps the chosen size as a percentage in a small text file in the user's configuration folder.
 * Load and Save both derive the path from UserFolders and the same file name, so they agree on the
 * place, and both return false when no user folder is known. Load accepts only a percentage that
 * the size table knows.
 */
#include "editor/ViewSizeStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include <direct.h>
#endif

namespace zelk::editor {

namespace {

constexpr const char* kFileName = "editor-view";
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// An absolute folder from an environment variable; empty when it is unset or relative.
std::string FolderFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return {};
#ifdef _WIN32
  // A drive letter and colon alone name that drive's current folder, so a slash has to follow
  // before the path counts as absolute.
  const bool absolute =
      std::strlen(value) > 2 && value[1] == ':' && (value[2] == '\\' || value[2] == '/');
#else
  const bool absolute = value[0] == '/';
#endif
  return absolute ? std::string(value) : std::string();
}

std::string Join(const std::string& folder, const char* name) {
  if (!folder.empty() && (folder.back() == '/' || folder.back() == kSeparator)) {
    return folder + name;
  }
  return folder + kSeparator + name;
}

bool MakeFolder(const std::string& folder) {
#ifdef _WIN32
  const int made = _mkdir(folder.c_str());
#else
  const int made = mkdir(folder.c_str(), 0755);
#endif
  // This makes a single level only, which is why Save makes the parent before the own folder. A
  // folder that already exists counts as success.
  return made == 0 || errno == EEXIST;
}

// The file's folder and the one it lies in; both empty when the user's folder is unknown.
struct Folders {
  std::string parent;
  std::string own;
};

Folders UserFolders() {
#ifdef _WIN32
  const std::string parent = FolderFrom("APPDATA");
  const char* own = "Zelk";
#else
  std::string parent = FolderFrom("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME comes back empty too and falls through to HOME.
  if (parent.empty()) {
    const std::string home = FolderFrom("HOME");
    if (!home.empty()) parent = Join(home, ".config");
  }
  const char* own = "zelk";
#endif
  if (parent.empty()) return {};
  return {parent, Join(parent, own)};
}

}  // namespace

std::string ViewSizeStore::FilePath() {
  const Folders folders = UserFolders();
  return folders.own.empty() ? std::string() : Join(folders.own, kFileName);
}

bool ViewSizeStore::Load(ViewSize& size) {
  const std::string path = FilePath();
  if (path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char line[32] = {};
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  int percent = 0;
  char end = 0;
  // The %c catches whatever follows the number: "size=150" leaves end at 0, the line Save writes
  // gives a newline, and "size=150x" is refused below.
  if (!read || std::sscanf(line, "size=%d%c", &percent, &end) < 1) return false;
  if (end != 0 && end != '\n' && end != '\r') return false;
  return ViewSizeOfPercent(percent, size);
}

bool ViewSizeStore::Save(ViewSize size) {
  const Folders folders = UserFolders();
  if (folders.own.empty() || !MakeFolder(folders.parent) || !MakeFolder(folders.own)) return false;
  const std::string path = Join(folders.own, kFileName);
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fprintf(file, "size=%d\n", InfoOf(size).percent) > 0;
  // Closing flushes the buffer, so a full disk may only show up here. fclose is tested first so
  // that the file is closed even when the write failed.
  if (std::fclose(file) != 0 || !written) {
    std::remove(temporary.c_str());
    return false;
  }
#ifdef _WIN32
  // Renaming onto an existing file is refused there.
  std::remove(path.c_str());
#endif
  // The old file stays untouched until the new one has been written in full.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace zelk::editor
