#pragma once

namespace zelk::graphics {

// Where the text-entry popup stands. none -> editing when it takes the keyboard focus and back
// when it loses it; return or a list pick -> commit; a right press on the editor -> cancel;
// a repaint while it is open -> refresh (its text follows the new value on the next tick).
enum class EditState : int { kNone = 0, kEditing = 1, kRefresh = 2, kCancel = 3, kCommit = 4 };

}  // namespace zelk::graphics
