#pragma once

namespace zelk::graphics {
class ISkinWorkshop;
}  // namespace zelk::graphics
struct SkinImages;

// Loads every skin picture through the workshop (the editor's bitmap caches, or the build's
// store when it prepares the skin ahead), makes its 75 % copy, cuts the panels for the views
// without keyboard and composes the 75 % keys so that they line up with the 75 % panel pixel
// for pixel.
void PrepareSkinImages(zelk::graphics::ISkinWorkshop& workshop, SkinImages& skin);

// Resource ids of the two panels and of key 0 (key k is kFirstKeyResource + k).
constexpr int kPanelResource = 101;
constexpr int kLabelledPanelResource = 182;
constexpr int kFirstKeyResource = 102;
