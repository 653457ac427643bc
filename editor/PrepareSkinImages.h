#pragma once

class IGraphicsCore;
struct SkinImages;

// Loads every skin picture through the editor's bitmap caches, makes its 75 % copy, cuts the
// panels for the views without keyboard and composes the 75 % keys so that they line up with
// the 75 % panel pixel for pixel. Runs once per plug-in instance, before the editor is built.
void PrepareSkinImages(IGraphicsCore& editor, SkinImages& skin);

// Resource ids of the two panels and of key 0 (key k is kFirstKeyResource + k).
constexpr int kPanelResource = 101;
constexpr int kLabelledPanelResource = 182;
constexpr int kFirstKeyResource = 102;
