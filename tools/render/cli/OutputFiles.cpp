#include "tools/render/cli/OutputFiles.h"

namespace zelk::render {

TempFile& OutputFiles::Add(const std::string& target) {
  auto file = std::make_unique<TempFile>(target);
  const std::lock_guard<std::mutex> guard(lock_);
  files_.push_back(std::move(file));
  return *files_.back();
}

void OutputFiles::Commit() {
  const std::lock_guard<std::mutex> guard(lock_);
  for (const auto& file : files_) file->Close();
  std::size_t moved = 0;
  try {
    for (; moved < files_.size(); ++moved) files_[moved]->MoveToTarget();
  } catch (...) {
    // Backwards, so a target named twice gets back what it held before the run.
    while (moved > 0) files_[--moved]->Undo();
    throw;
  }
  files_.clear();
}

}  // namespace zelk::render
