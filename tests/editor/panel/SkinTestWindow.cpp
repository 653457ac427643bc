/*
 * A graphics window for tests that needs no picture files: it makes flat bitmaps from known
 * resource sizes and gives each key its own colour. Requests to blit, open a document or edit a
 * value are logged for the tests to read; blits are also passed on to be drawn, while documents
 * and value editors are not opened. Tick paints whatever area is dirty, and PaintWidget draws a
 * single widget with a fresh blit log.
 */
#include "tests/editor/panel/SkinTestWindow.h"

#include "editor/KeyRects.h"
#include "editor/PrepareSkinImages.h"
#include "editor/SkinImages.h"
#include "graphics/kit/KitMemoryBitmap.h"

using zelk::editor::InitKeyRects;
using zelk::editor::kDoubleResourceOffset;
using zelk::editor::kFirstKeyResource;
using zelk::editor::kLabelledPanelResource;
using zelk::editor::kPanelResource;
using zelk::editor::SkinImages;
using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsLice;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::graphics::KitBitmap;
using zelk::graphics::KitMemoryBitmap;
using zelk::plug::IParamDef;
using zelk::plug::IPlugBase;

namespace zelk {

namespace {

struct ResourceSizeRow {
  int id;
  int width;
  int height;
};

// These are sizes of whole strips, not of frames: 161 holds 136 frames of 36 pixels, 4896 in all.
// Panels, keys and double-size ids are worked out in ResourceSize.
constexpr ResourceSizeRow kSizes[] = {
    {155, 30, 31},   {156, 30, 31},   {157, 30, 31},    {158, 184, 868}, {159, 24, 3264},
    {160, 16, 2160}, {161, 36, 4896}, {162, 21, 24},    {163, 24, 6080}, {164, 23, 6080},
    {165, 28, 896},  {166, 44, 360},  {167, 16, 3000},  {168, 68, 752},  {169, 20, 72},
    {170, 20, 1500}, {175, 20, 68},   {176, 132, 2760}, {177, 20, 3000}, {178, 20, 120},
    {179, 172, 16},  {180, 52, 20},   {181, 40, 112},   {183, 32, 24},   {184, 4, 96},
    {185, 20, 1640}, {186, 3, 72},
};

}  // namespace

SkinTestWindow::SkinTestWindow(IPlugBase* plug) : IGraphicsLice(plug, 1000, 524, 18) {}

void SkinTestWindow::OpenValueEditor(IWidget* widget, IParamDef* param) {
  if (widget && param) popupsFor.push_back(widget);
}

bool SkinTestWindow::Blit(const ISkinBitmap& bitmap, const IBox& dest, int srcX, int srcY,
                          const IBlend* blend) {
  // Logged before drawing, so a blit that fails is in the list too. Mode -1 stands for no blend.
  blits.push_back(
      BlitCall{bitmap.bitmap, dest, srcY, blend ? blend->mode : -1, blend ? blend->weight : 1.0f});
  return IGraphicsLice::Blit(bitmap, dest, srcX, srcY, blend);
}

bool SkinTestWindow::OpenDocument(const char* target, const char*, const char*, const char*) {
  documents.emplace_back(target);
  return documentsOpen;
}

void SkinTestWindow::ResourceSize(int id, int& width, int& height) {
  width = height = 0;
  // A double-size id has twice the size of its single one; an unknown id stays at 0 by 0 even when
  // doubled.
  if (id > kDoubleResourceOffset) {
    ResourceSize(id - kDoubleResourceOffset, width, height);
    width *= 2;
    height *= 2;
    return;
  }
  if (id == kPanelResource || id == kLabelledPanelResource) {
    width = 1000;
    height = 524;
    return;
  }
  if (id >= kFirstKeyResource && id < kFirstKeyResource + SkinImages::kKeys) {
    static SkinImages rects;
    InitKeyRects(rects);
    const IBox& r = rects.fullKeyRects[id - kFirstKeyResource];
    width = r.Width();
    height = r.Height();
    return;
  }
  for (const ResourceSizeRow& row : kSizes) {
    if (row.id == id) {
      width = row.width;
      height = row.height;
    }
  }
}

uint32_t SkinTestWindow::KeyColour(int key) {
  // Opaque, with the key number in red: key 22 is 0xFF16C800.
  return 0xFF000000u | static_cast<uint32_t>(key) << 16 | 200u << 8;
}

KitBitmap* SkinTestWindow::LoadResourcePng(int resourceId, const char*) {
  int w = 0, h = 0;
  ResourceSize(resourceId, w, h);
  // Size 0 marks an unknown id, which is answered with null instead of an empty bitmap.
  if (w == 0) return nullptr;
  auto* bitmap = new KitMemoryBitmap(w, h);
  // Brings a double-size id back to its single one, so both sizes of a key get the same colour.
  const int single = resourceId % kDoubleResourceOffset;
  const bool key = single >= kFirstKeyResource && single < kFirstKeyResource + SkinImages::kKeys;
  const uint32_t colour = key ? KeyColour(single - kFirstKeyResource)
                              : 0xFF000000u | static_cast<uint32_t>(resourceId) << 8;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) bitmap->Row(y)[x] = colour;
  }
  return bitmap;
}

bool SkinTestWindow::Tick() {
  IBox box;
  if (!GatherDirtyBox(box)) return false;
  PaintBox(box);
  return true;
}

void SkinTestWindow::PaintWidget(IWidget* widget) {
  blits.clear();
  // The widget is painted here outside PaintBox, so the area is opened to the whole window; one
  // left by an earlier paint could clip it.
  paintBox = IBox{0, 0, width, height};
  widget->Paint(this);
}

}  // namespace zelk
