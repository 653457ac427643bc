#pragma once

namespace zelk::graphics {
class ISkinWorkshop;
}  // namespace zelk::graphics

namespace zelk::editor {

struct SkinImages;

// Loads every skin picture through the workshop (the editor's bitmap caches, or the build's
// store when it prepares the skin ahead), makes its 75 % copy, cuts the panels for the views
// without keyboard and composes the 75 % keys so that they line up with the 75 % panel pixel
// for pixel. With factor 2 it does the same with the pictures drawn at twice the size, for the
// 200 % and 150 % views: every size, position and key rectangle doubled.
void PrepareSkinImages(graphics::ISkinWorkshop& workshop, SkinImages& skin, int factor = 1);
// The two halves of it, for a large skin prepared as its views are first shown: the full-size
// pictures, panels and key rectangles, then the 75 % copies made from them.
void PrepareFullSizeImages(graphics::ISkinWorkshop& workshop, SkinImages& skin, int factor);
void PrepareSmallImages(graphics::ISkinWorkshop& workshop, SkinImages& skin, int factor);

// Resource ids of the two panels and of key 0 (key k is kFirstKeyResource + k).
constexpr int kPanelResource = 101;
constexpr int kLabelledPanelResource = 182;
constexpr int kFirstKeyResource = 102;
// The version digits drawn for the 75 % views.
constexpr int kSmallDigitsResource = 186;
// The same picture drawn at twice the size has this much higher an id.
constexpr int kDoubleResourceOffset = 1000;

}  // namespace zelk::editor
