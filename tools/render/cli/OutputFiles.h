#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/render/cli/TempFile.h"

namespace zelk::render {

// The files one run writes. Each is written under a temporary name beside its target, and
// Commit gives them all their targets' names at the end; when one of them cannot be moved, those
// moved before it are put back. So a run leaves every target written, or every target as it
// was. Whatever is not committed is removed with this object.
class OutputFiles {
public:
  // Starts a file for the target; throws HostError (see TempFile). Safe on several threads; the
  // file lives as long as this object.
  TempFile& Add(const std::string& target);
  // Closes every file and moves each to its target, in the order they were added; throws
  // HostError. Older files the targets held are removed once all are in place.
  void Commit();

private:
  std::mutex mLock;
  std::vector<std::unique_ptr<TempFile>> mFiles;
};

}  // namespace zelk::render
