#pragma once

#include <string>

#include "editor/ViewSize.h"

namespace zelk::editor {

// The editor size the user last chose, kept per user: the file "editor-view" in
// $XDG_CONFIG_HOME/zelk (else ~/.config/zelk), or %APPDATA%\Zelk on Windows, holding one line
// "size=<percent>". Read when an editor opens and written when the user picks a size, on the
// editor's thread, never under the instance lock.
class ViewSizeStore {
public:
  // The file's path; empty when the user's folder is unknown.
  static std::string FilePath();
  // False, size unchanged, when there is no file or it holds no known size.
  static bool Load(ViewSize& size);
  // Writes the whole file beside its place and renames it there; false when that fails.
  static bool Save(ViewSize size);
};

}  // namespace zelk::editor
