#pragma once

#include <string>
#include <vector>

#include "graphics/IGraphicsLice.h"

namespace zelk {

// An editor without a window whose "resources" are made on the spot: every skin image has the
// size it has in the plug-in's skin and is filled with a colour of its own (key k: red k,
// green 200, opaque). Records the documents and popups the widgets ask for.
class SkinTestWindow : public graphics::IGraphicsLice {
public:
  explicit SkinTestWindow(plug::IPlugBase* plug);

  struct BlitCall {
    graphics::KitBitmap* bitmap;
    graphics::IBox dest;
    int srcY;
    int mode;  // -1 without a blend record
    float weight;
  };

  bool PresentBox(const graphics::IBox&) override { return true; }
  bool Blit(const graphics::ISkinBitmap& bitmap, const graphics::IBox& dest, int srcX, int srcY,
            const graphics::IBlend* blend = nullptr) override;
  bool DrawLabel(const graphics::ITextStyle&, const char*, const graphics::IBox&) override {
    return true;
  }
  void OpenValueEditor(graphics::IWidget* widget, plug::IParamDef* param) override;
  void HostExeFolder(std::string& out) override { out.clear(); }
  void ModuleFolder(std::string& out) override { out = moduleFolder; }
  void AskForFile(std::string& out, int, const char*) override { out.clear(); }
  bool AskForColour(graphics::IRgba&, const char*) override { return false; }
  bool OpenDocument(const char* target, const char* title, const char* confirmText,
                    const char* failureText) override;
  void* OpenEditor(void*) override { return nullptr; }
  void CloseEditor() override {}
  void* NativeWindow() override { return nullptr; }
  graphics::KitBitmap* LoadResourcePng(int resourceId, const char* name) override;

  // The size of skin resource id as the plug-in's skin has it.
  static void ResourceSize(int resourceId, int& width, int& height);
  static uint32_t KeyColour(int key);

  // One timer tick: paints what is dirty; false when nothing was.
  bool Tick();
  // Paints one widget over the whole editor, recording its blits.
  void PaintWidget(graphics::IWidget* widget);

  std::string moduleFolder = "/opt/hosts/plugins/";
  bool documentsOpen = true;
  std::vector<std::string> documents;
  std::vector<graphics::IWidget*> popupsFor;
  std::vector<BlitCall> blits;
};

}  // namespace zelk
