#include "tools/render/cli/OutputFiles.h"

namespace zelk::render {

TempFile& OutputFiles::Add(const std::string& target) {
  auto file = std::make_unique<TempFile>(target);
  const std::lock_guard<std::mutex> guard(mLock);
  mFiles.push_back(std::move(file));
  return *mFiles.back();
}

void OutputFiles::Commit() {
  const std::lock_guard<std::mutex> guard(mLock);
  for (const auto& file : mFiles) file->Close();
  std::size_t moved = 0;
  try {
    for (; moved < mFiles.size(); ++moved) mFiles[moved]->MoveToTarget();
  } catch (...) {
    // Backwards, so a target named twice gets back what it held before the run.
    while (moved > 0) mFiles[--moved]->Undo();
    throw;
  }
  mFiles.clear();
}

}  // namespace zelk::render
