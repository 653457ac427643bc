/*
 * Notes each present and blit in the editor's own vectors, then hands the call to the base class
 * unchanged. PNG bytes come from one process-wide table behind a mutex, so an id has to be
 * registered before a load can find it. Each load that finds its id decodes the bytes afresh.
 */
#include "tests/editor/widgets/TestEditor.h"

#include <mutex>

#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitPng.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsWindow;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::KitBitmap;
using zelk::plug::IPlugBase;
namespace kit = zelk::graphics::kit;

namespace zelk {

namespace {

struct Resources {
  std::mutex mutex;
  std::map<int, std::vector<uint8_t>> files;
  std::map<int, int> decodes;
};

Resources& Shared() {
  static Resources r;
  return r;
}

}  // namespace

TestEditor::TestEditor(IPlugBase* plug, int width, int height, int framesPerSecond)
    : IGraphicsWindow(plug, width, height, framesPerSecond) {}

void TestEditor::AddResource(int id, std::vector<uint8_t> png) {
  std::lock_guard<std::mutex> guard(Shared().mutex);
  Shared().files[id] = std::move(png);
}

int TestEditor::Decodes(int id) {
  std::lock_guard<std::mutex> guard(Shared().mutex);
  // Indexing inserts a zero for an id never loaded, so even this query writes to the map and needs
  // the lock.
  return Shared().decodes[id];
}

KitBitmap* TestEditor::LoadResourcePng(int resourceId, const char*) {
  std::lock_guard<std::mutex> guard(Shared().mutex);
  const auto it = Shared().files.find(resourceId);
  if (it == Shared().files.end()) return nullptr;
  // Counted before decoding, so the count covers attempts, whatever LoadPng returns.
  ++Shared().decodes[resourceId];
  return kit::LoadPng(it->second.data(), it->second.size());
}

bool TestEditor::PresentBox(const IBox& box) {
  presented.push_back(box);
  return IGraphicsWindow::PresentBox(box);
}

bool TestEditor::Blit(const ISkinBitmap& bitmap, const IBox& dest, int srcX, int srcY,
                      const IBlend* blend) {
  blitRows.push_back(srcY);
  return IGraphicsWindow::Blit(bitmap, dest, srcX, srcY, blend);
}

}  // namespace zelk
