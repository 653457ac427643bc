#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace zelk::graphics {

// The text-entry popup's own small child window: either a one-line edit field or a list of
// entries, drawn with a core font. It reports what happened to it; the editor window keeps the
// popup's state and applies its value.
class X11Popup {
public:
  enum class Kind { kEdit, kList };
  enum class Happening { kNothing, kFocusIn, kFocusOut, kReturn, kPicked };

  static constexpr int kMaxText = 31;

  // An edit field of the given size, or a list as wide as width and tall enough for entries,
  // in a font of about fontPixels pixels.
  X11Popup(Display* display, Window parent, Kind kind, int x, int y, int width, int height,
           const std::vector<std::string>& entries, int fontPixels = 14);
  ~X11Popup();
  X11Popup(const X11Popup&) = delete;
  X11Popup& operator=(const X11Popup&) = delete;

  Window Handle() const { return mWindow; }
  Kind GetKind() const { return mKind; }

  // Edit field: the text; list: selects the last entry equal to the text (none when none is).
  void SetText(const char* text);
  // Edit field: its text; list: the selected entry's text, empty when none is selected.
  std::string Text() const;
  int Selected() const { return mSelected; }
  int RowHeight() const { return mRowHeight; }

  Happening Handle(XEvent& event);

private:
  void Draw();
  void DrawEdit();
  void DrawList();
  bool Pick(int row);

  Display* mDisplay;
  Window mWindow = 0;
  GC mGc = nullptr;
  XFontStruct* mFont = nullptr;
  Kind mKind;
  int mWidth;
  int mHeight;
  int mRowHeight;
  std::string mText;
  std::vector<std::string> mEntries;
  int mSelected = -1;
  bool mFocused = false;
  // Right after the field takes the focus its whole text is selected: typing replaces it.
  bool mAllSelected = false;
};

}  // namespace zelk::graphics
