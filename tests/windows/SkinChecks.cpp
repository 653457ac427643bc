/*
 * Parses the resource script into ids and file names, then looks each id up in the loaded module
 * and compares it with the file on disk. A failing id lands in just one of three lists, so the
 * closing checks name it once, under the first test it failed.
 */
#include "tests/windows/SkinChecks.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace zelk {

namespace {

struct SkinEntry {
  int id;
  std::string file;
};

std::vector<SkinEntry> ReadScript(const std::string& path) {
  std::vector<SkinEntry> entries;
  std::ifstream script(path);
  std::string line;
  while (std::getline(script, line)) {
    int id = 0;
    char file[260] = "";
    // A line such as 101 PNG "img/bg.png" fills both fields; comments and other resource types
    // fill fewer and are skipped. The limit of 259 leaves room for the terminator.
    if (std::sscanf(line.c_str(), " %d PNG \"%259[^\"]\"", &id, file) == 2)
      entries.push_back({id, file});
  }
  return entries;
}

std::string Folder(const std::string& path) {
  // "res/skin.rc" gives "res/"; a bare file name gives an empty folder, so images are then looked
  // up in the current directory.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<char> ReadFile(const std::string& path) {
  // Binary mode keeps line-end bytes as they are; a file that can't be opened comes back empty.
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

SkinChecks::SkinChecks(const PluginModule& module, CheckLog& log) : mModule(module), mLog(log) {}

void SkinChecks::Run(const std::string& scriptPath) {
  const std::vector<SkinEntry> entries = ReadScript(scriptPath);
  // Without this stop, an unreadable script would leave the three lists empty and pass every check
  // below.
  if (!mLog.Expect(!entries.empty(), "skin: the resource script lists images", scriptPath)) return;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<int> missing, different, notPng;
  for (const SkinEntry& entry : entries) {
    HRSRC found = FindResourceA(mModule.Handle(), MAKEINTRESOURCEA(entry.id), "PNG");
    if (!found) {
      missing.push_back(entry.id);
      continue;
    }
    const DWORD size = SizeofResource(mModule.Handle(), found);
    const auto* bytes =
        static_cast<const char*>(LockResource(LoadResource(mModule.Handle(), found)));
    const std::vector<char> file = ReadFile(Folder(scriptPath) + entry.file);
    // Sizes are compared first, so memcmp never reads past the end of either buffer.
    if (!bytes || size != file.size() || std::memcmp(bytes, file.data(), size) != 0) {
      different.push_back(entry.id);
    } else if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
      notPng.push_back(entry.id);
    }
  }
  // Ids 101 and 102 become "ids 101 102"; an empty list gives empty text.
  auto ids = [](const std::vector<int>& list) {
    std::string text;
    for (int id : list) text += Printf(" %d", id);
    return text.empty() ? text : "ids" + text;
  };
  mLog.Expect(missing.empty(),
              Printf("skin: all %zu images are resources of type \"PNG\"", entries.size()),
              ids(missing));
  mLog.Expect(different.empty(), "skin: each resource holds its file's bytes", ids(different));
  mLog.Expect(notPng.empty(), "skin: each resource starts with the PNG signature", ids(notPng));
}

}  // namespace zelk
