/*
 * Runs a small popup as a child window: the constructor creates and maps it, and its contents
 * appear with the first Expose. Events go to Handle, which updates the text or the selected row,
 * redraws the whole window and returns what happened, so the caller needs no callback. Edit fields
 * and lists share the window, font and focus code but keep their value in different members, mText
 * and mSelected, which Text turns into one string. The display must outlive the object.
 */
#include "graphics/x11/X11Popup.h"

#include <cstdio>

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace zelk::graphics {

namespace {

// Opaque pixels of the 24-bit true-colour visuals the editor draws on (alpha for 32-bit ones).
constexpr unsigned long kWhite = 0xFFFFFFFFul;
constexpr unsigned long kBlack = 0xFF000000ul;
constexpr unsigned long kHighlight = 0xFF3366CCul;

// Tries the patterns from the closest match to the most general and returns null when even the
// last fails; the popup then measures with constants.
XFontStruct* LoadPopupFont(Display* display, int pixels) {
  // The core-font counterpart of Arial at that size, else the server's built-in font.
  char names[2][80];
  std::snprintf(names[0], sizeof names[0], "-*-helvetica-medium-r-normal--%d-*-*-*-*-*-iso8859-1",
                pixels);
  std::snprintf(names[1], sizeof names[1], "-*-*-medium-r-normal--%d-*-*-*-*-*-iso8859-1", pixels);
  for (const char* name :
       {static_cast<const char*>(names[0]), static_cast<const char*>(names[1]), "fixed"}) {
    if (XFontStruct* font = XLoadQueryFont(display, name)) return font;
  }
  return nullptr;
}

// Leaves out focus events that only mark the start or end of a keyboard grab, and those sent
// because the pointer happens to be in the window. Without this, a passing grab would be reported
// as leaving the field.
bool RealFocusChange(const XFocusChangeEvent& e) {
  return (e.mode == NotifyNormal || e.mode == NotifyWhileGrabbed) && e.detail != NotifyPointer;
}

}  // namespace

X11Popup::X11Popup(Display* display, Window parent, Kind kind, int x, int y, int width, int height,
                   const std::vector<std::string>& entries, int fontPixels)
    : mDisplay(display), mKind(kind), mWidth(width), mHeight(height), mEntries(entries) {
  mFont = LoadPopupFont(display, fontPixels);
  // A font with ascent 11 and descent 3 gives rows of 16 pixels, the same as the fallback without
  // a font.
  mRowHeight = mFont ? mFont->ascent + mFont->descent + 2 : 16;
  // A list replaces the given height: five rows of 16 pixels make 82, the last 2 being the border
  // lines at top and bottom.
  if (mKind == Kind::kList) mHeight = static_cast<int>(mEntries.size()) * mRowHeight + 2;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = kWhite;
  attributes.border_pixel = kBlack;
  attributes.event_mask =
      ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | FocusChangeMask;
  // X refuses a window with a zero side, so each side is at least 1.
  mWindow = XCreateWindow(display, parent, x, y, static_cast<unsigned>(mWidth > 0 ? mWidth : 1),
                          static_cast<unsigned>(mHeight > 0 ? mHeight : 1), 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask,
                          &attributes);
  mGc = XCreateGC(display, mWindow, 0, nullptr);
  if (mFont) XSetFont(display, mGc, mFont->fid);
  XMapRaised(display, mWindow);
}

X11Popup::~X11Popup() {
  if (mGc) XFreeGC(mDisplay, mGc);
  if (mFont) XFreeFont(mDisplay, mFont);
  if (mWindow) XDestroyWindow(mDisplay, mWindow);
}

void X11Popup::SetText(const char* text) {
  const std::string t = text ? text : "";
  if (mKind == Kind::kEdit) {
    mText = t.substr(0, kMaxText);
    // New text given to a focused field is selected as a whole, so the next key replaces it.
    mAllSelected = mFocused;
  } else {
    mSelected = -1;
    for (int i = 0; i < static_cast<int>(mEntries.size()); ++i) {
      if (mEntries[static_cast<std::size_t>(i)] == t) mSelected = i;
    }
  }
  Draw();
}

std::string X11Popup::Text() const {
  if (mKind == Kind::kEdit) return mText;
  if (mSelected < 0) return std::string();
  return mEntries[static_cast<std::size_t>(mSelected)].substr(0, kMaxText);
}

bool X11Popup::Pick(int row) {
  // Picking the row that is already selected counts as no change, so kPicked is reported for a new
  // row only.
  if (row < 0 || row >= static_cast<int>(mEntries.size()) || row == mSelected) return false;
  mSelected = row;
  Draw();
  return true;
}

X11Popup::Happening X11Popup::Handle(XEvent& event) {
  switch (event.type) {
    case Expose:
      // The count is the number of Expose events still to follow; drawing at the last one paints
      // the window once for the whole series.
      if (event.xexpose.count == 0) Draw();
      return Happening::kNothing;
    case ButtonPress:
      if (event.xbutton.button != Button1) return Happening::kNothing;
      // The click only asks for the focus; mFocused changes when the server answers with FocusIn.
      XSetInputFocus(mDisplay, mWindow, RevertToParent, event.xbutton.time);
      // The 1 taken off is the top border. With rows of 16 pixels, y 16 gives row 0 and y 17 gives
      // row 1; a click on the bottom border gives a row past the end, which Pick refuses.
      if (mKind == Kind::kList && Pick((event.xbutton.y - 1) / mRowHeight))
        return Happening::kPicked;
      return Happening::kNothing;
    case FocusIn:
      if (!RealFocusChange(event.xfocus)) return Happening::kNothing;
      mFocused = true;
      mAllSelected = !mText.empty();
      Draw();
      return Happening::kFocusIn;
    case FocusOut:
      if (!RealFocusChange(event.xfocus)) return Happening::kNothing;
      mFocused = false;
      mAllSelected = false;
      Draw();
      return Happening::kFocusOut;
    case KeyPress: {
      char typed[8] = {};
      KeySym key = NoSymbol;
      const int n = XLookupString(&event.xkey, typed, sizeof typed - 1, &key, nullptr);
      if (key == XK_Return || key == XK_KP_Enter) return Happening::kReturn;
      if (mKind == Kind::kList) {
        // With nothing selected (-1) both arrows choose row 0. At either end Pick returns false,
        // so the selection does not wrap around.
        if (key == XK_Up && Pick(mSelected > 0 ? mSelected - 1 : 0)) return Happening::kPicked;
        if (key == XK_Down && Pick(mSelected + 1)) return Happening::kPicked;
        return Happening::kNothing;
      }
      if (key == XK_BackSpace) {
        if (mAllSelected) {
          mText.clear();
        } else if (!mText.empty()) {
          mText.pop_back();
        }
        mAllSelected = false;
      } else if (n == 1 && typed[0] >= 0x20 && typed[0] < 0x7F) {
        // Only the printable ASCII range gets here, so a typed character is one byte.
        if (mAllSelected) mText.clear();
        mAllSelected = false;
        if (static_cast<int>(mText.size()) < kMaxText) mText.push_back(typed[0]);
      } else {
        // Keys such as Escape or the arrows leave the text and its selection as they were.
        return Happening::kNothing;
      }
      Draw();
      return Happening::kNothing;
    }
    default:
      return Happening::kNothing;
  }
}

void X11Popup::Draw() {
  XSetForeground(mDisplay, mGc, kWhite);
  XFillRectangle(mDisplay, mWindow, mGc, 0, 0, static_cast<unsigned>(mWidth),
                 static_cast<unsigned>(mHeight));
  if (mKind == Kind::kEdit) {
    DrawEdit();
  } else {
    DrawList();
  }
}

void X11Popup::DrawEdit() {
  const int len = static_cast<int>(mText.size());
  const int textWidth = mFont ? XTextWidth(mFont, mText.c_str(), len) : 0;
  const int ascent = mFont ? mFont->ascent : 10;
  const int descent = mFont ? mFont->descent : 2;
  // A text 40 wide in a field of 100 starts at 30. One wider than the field starts at a negative x
  // and is cut at both ends.
  const int x = (mWidth - textWidth) / 2;
  // With height 20, ascent 11 and descent 3 the baseline is 14: the text covers 3 to 17, leaving 3
  // pixels above and below.
  const int baseline = (mHeight + ascent - descent) / 2;
  if (mAllSelected) {
    XSetForeground(mDisplay, mGc, kHighlight);
    XFillRectangle(mDisplay, mWindow, mGc, x, baseline - ascent, static_cast<unsigned>(textWidth),
                   static_cast<unsigned>(ascent + descent));
  }
  XSetForeground(mDisplay, mGc, mAllSelected ? kWhite : kBlack);
  XDrawString(mDisplay, mWindow, mGc, x, baseline, mText.c_str(), len);
  // The caret stands at the end of the text, the one place where typing and deleting happen.
  if (mFocused && !mAllSelected) {
    XSetForeground(mDisplay, mGc, kBlack);
    XDrawLine(mDisplay, mWindow, mGc, x + textWidth, baseline - ascent, x + textWidth,
              baseline + descent);
  }
}

void X11Popup::DrawList() {
  XSetForeground(mDisplay, mGc, kBlack);
  // XDrawRectangle reaches one pixel beyond the size it is given, so 1 is taken off to keep the
  // right and bottom lines inside.
  XDrawRectangle(mDisplay, mWindow, mGc, 0, 0, static_cast<unsigned>(mWidth - 1),
                 static_cast<unsigned>(mHeight - 1));
  const int ascent = mFont ? mFont->ascent : 10;
  for (int i = 0; i < static_cast<int>(mEntries.size()); ++i) {
    const std::string& entry = mEntries[static_cast<std::size_t>(i)];
    const int top = 1 + i * mRowHeight;
    if (i == mSelected) {
      XSetForeground(mDisplay, mGc, kHighlight);
      XFillRectangle(mDisplay, mWindow, mGc, 1, top, static_cast<unsigned>(mWidth - 2),
                     static_cast<unsigned>(mRowHeight));
    }
    XSetForeground(mDisplay, mGc, i == mSelected ? kWhite : kBlack);
    XDrawString(mDisplay, mWindow, mGc, 4, top + 1 + ascent, entry.c_str(),
                static_cast<int>(entry.size()));
  }
}

}  // namespace zelk::graphics
