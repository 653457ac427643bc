#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zelk::standalone {

// The desktop's file prompt, which X11 itself does not have: zenity, else kdialog, run as a
// program of its own (without a shell, every argument passed as it is) on a thread of this
// object, so neither the window nor the sound waits for the user.
class FileDialog {
public:
  struct Request {
    bool save = false;
    std::string title;
    std::string extension;      // ".fxp"
    std::string filterName;     // "Zelk programs"
    std::string suggestedName;  // for saving
  };
  // Called on the dialog's thread with the chosen path, empty when the user cancelled; or, when
  // no prompt program is installed, with the reason in the second argument.
  using Done = std::function<void(const std::string& path, const std::string& failure)>;

  // Ends a prompt that is still open.
  ~FileDialog();

  // False while a prompt is still open (only one at a time).
  bool Ask(const Request& request, Done done);

  // The program's arguments for a request; empty when neither program is on PATH.
  static std::vector<std::string> CommandFor(const Request& request);

private:
  void Run(Request request, Done done);

  std::thread mThread;
  std::atomic<bool> mBusy{false};
  std::atomic<int> mChild{0};  // the prompt's process id while it runs
};

}  // namespace zelk::standalone
