#pragma once

#include <cstddef>
#include <string>

namespace zelk::render {

// A file written under a temporary name in the target's folder, so the target never holds half
// a file; MoveToTarget gives it the target's name (OutputFiles does that for all of a run's
// files at once). While the temporary name exists it is also kept where a signal handler can
// reach it (RemoveAll). The object's end removes the file unless it was moved; after a move
// that swapped out an older target, that older file is what is removed.
class TempFile {
public:
  // Throws HostError when the folder cannot be written or the target is a folder.
  explicit TempFile(const std::string& target);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Descriptor() const { return mFd; }
  const std::string& Target() const { return mTarget; }
  // The temporary name, where the contents can be read back before the move.
  const std::string& Path() const { return mTemp; }

  // Appends the bytes; throws HostError.
  void Write(const void* data, std::size_t size);
  // Puts the contents on disk and closes the file; later calls do nothing. Throws HostError.
  void Close();
  // Closes the file and renames it to the target. An existing target is swapped to the
  // temporary name, so Undo can put it back. Throws HostError.
  void MoveToTarget();
  // Gives the target back what it held before MoveToTarget: the older file, or nothing. On a
  // file system that cannot swap two names the older file is gone, and the new one stays.
  void Undo() noexcept;

  // Removes every file of the process still under a temporary name. Async-signal-safe: for a
  // handler that ends the program at once.
  static void RemoveAll();

private:
  enum class State { kWritten, kSwapped, kMoved, kReplaced };

  std::string mTarget;
  std::string mTemp;
  int mFd = -1;
  State mState = State::kWritten;
  void* mName = nullptr;  // the temporary name's entry in the list RemoveAll reads
};

}  // namespace zelk::render
