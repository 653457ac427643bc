#include "tools/render/cli/TempFile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/render/host/HostError.h"

namespace zelk::render {

namespace {

// The temporary names, kept where a signal handler can read them while other threads add and
// drop names: entries are only ever added to the list and never freed, and an entry gets a new
// name only while no handler reads it.
struct NameEntry {
  static constexpr int kFree = 0;
  static constexpr int kFilling = 1;
  static constexpr int kHeld = 2;

  std::atomic<NameEntry*> next{nullptr};
  std::atomic<int> state{kFree};
  std::atomic<int> readers{0};
  char path[PATH_MAX] = {};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<NameEntry*>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

std::atomic<NameEntry*> names{nullptr};

NameEntry* Hold(const std::string& path) {
  // The kernel creates no file under a longer name, so this only guards the copy below.
  if (path.size() >= sizeof NameEntry::path) return nullptr;
  NameEntry* entry = nullptr;
  for (NameEntry* e = names.load(); e != nullptr && entry == nullptr; e = e->next.load()) {
    int free = NameEntry::kFree;
    if (e->state.compare_exchange_strong(free, NameEntry::kFilling)) entry = e;
  }
  if (entry == nullptr) {
    entry = new NameEntry;
    entry->state.store(NameEntry::kFilling);
    NameEntry* head = names.load();
    do {
      entry->next.store(head);
    } while (!names.compare_exchange_weak(head, entry));
  }
  // A handler still reading the name this entry held before finishes first.
  while (entry->readers.load() != 0) {
  }
  std::memcpy(entry->path, path.c_str(), path.size() + 1);
  entry->state.store(NameEntry::kHeld);
  return entry;
}

void Drop(void* name) {
  if (name != nullptr) static_cast<NameEntry*>(name)->state.store(NameEntry::kFree);
}

HostError WriteError(const std::string& target, int error) {
  return HostError("cannot write '" + target + "': " + std::strerror(error));
}

}  // namespace

TempFile::TempFile(const std::string& target) : mTarget(target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw HostError("cannot write '" + target + "': it is a folder");
  }
  const auto slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  mTemp = folder + "." + name + ".XXXXXX";
  std::vector<char> pattern(mTemp.begin(), mTemp.end());
  pattern.push_back('\0');
  mFd = mkstemp(pattern.data());
  if (mFd < 0) throw WriteError(target, errno);
  mTemp = pattern.data();
  mName = Hold(mTemp);
  // mkstemp makes the file private; the result should have the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(mFd, 0666 & ~mask);
}

TempFile::~TempFile() {
  if (mFd >= 0) close(mFd);
  if (mState == State::kWritten || mState == State::kSwapped) unlink(mTemp.c_str());
  Drop(mName);
}

void TempFile::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t wrote = write(mFd, bytes + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) throw WriteError(mTarget, wrote < 0 ? errno : EIO);
    done += static_cast<std::size_t>(wrote);
  }
}

void TempFile::Close() {
  if (mFd < 0) return;
  // Data first on disk, then the name: a crash never leaves a target with missing contents.
  const int syncError = fsync(mFd) == 0 ? 0 : errno;
  const int closeError = close(mFd) == 0 ? 0 : errno;
  mFd = -1;
  if (syncError != 0 || closeError != 0) {
    throw WriteError(mTarget, syncError != 0 ? syncError : closeError);
  }
}

void TempFile::MoveToTarget() {
  Close();
  struct stat info {};
  const bool existed = lstat(mTarget.c_str(), &info) == 0;
  // Swapped with a folder, the folder would be left under the temporary name.
  if (existed && S_ISDIR(info.st_mode)) {
    throw HostError("cannot write '" + mTarget + "': it is a folder");
  }
  if (existed &&
      renameat2(AT_FDCWD, mTemp.c_str(), AT_FDCWD, mTarget.c_str(), RENAME_EXCHANGE) == 0) {
    mState = State::kSwapped;
    return;
  }
  if (existed && errno != EINVAL) throw WriteError(mTarget, errno);
  // Nothing there yet, or a file system that cannot swap two names.
  if (rename(mTemp.c_str(), mTarget.c_str()) != 0) throw WriteError(mTarget, errno);
  mState = existed ? State::kReplaced : State::kMoved;
}

void TempFile::Undo() noexcept {
  if (mState == State::kSwapped &&
      renameat2(AT_FDCWD, mTemp.c_str(), AT_FDCWD, mTarget.c_str(), RENAME_EXCHANGE) == 0) {
    mState = State::kWritten;
  } else if (mState == State::kMoved && rename(mTarget.c_str(), mTemp.c_str()) == 0) {
    mState = State::kWritten;
  }
}

void TempFile::RemoveAll() {
  for (NameEntry* e = names.load(); e != nullptr; e = e->next.load()) {
    e->readers.fetch_add(1);
    if (e->state.load() == NameEntry::kHeld) unlink(e->path);
    e->readers.fetch_sub(1);
  }
}

}  // namespace zelk::render
