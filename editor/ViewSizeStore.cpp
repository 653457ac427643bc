#include "editor/ViewSizeStore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kFileName = "editor-view";

// An absolute folder from an environment variable; empty when it is unset or relative.
std::filesystem::path FolderFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return {};
  std::filesystem::path folder(value);
  return folder.is_absolute() ? folder : std::filesystem::path();
}

std::filesystem::path UserFolder() {
#ifdef _WIN32
  std::filesystem::path base = FolderFrom("APPDATA");
  return base.empty() ? base : base / "Zelk";
#else
  std::filesystem::path base = FolderFrom("XDG_CONFIG_HOME");
  if (base.empty()) {
    const std::filesystem::path home = FolderFrom("HOME");
    if (home.empty()) return {};
    base = home / ".config";
  }
  return base / "zelk";
#endif
}

}  // namespace

std::string ViewSizeStore::FilePath() {
  const std::filesystem::path folder = UserFolder();
  return folder.empty() ? std::string() : (folder / kFileName).string();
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
  if (!read || std::sscanf(line, "size=%d%c", &percent, &end) < 1) return false;
  if (end != 0 && end != '\n' && end != '\r') return false;
  return ViewSizeOfPercent(percent, size);
}

bool ViewSizeStore::Save(ViewSize size) {
  const std::string path = FilePath();
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error) return false;
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fprintf(file, "size=%d\n", InfoOf(size).percent) > 0;
  if (std::fclose(file) != 0 || !written) {
    std::remove(temporary.c_str());
    return false;
  }
  std::filesystem::rename(temporary, path, error);
#ifdef _WIN32
  // Renaming onto an existing file may be refused there.
  if (error) {
    std::filesystem::remove(path, error);
    std::filesystem::rename(temporary, path, error);
  }
#endif
  if (error) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
