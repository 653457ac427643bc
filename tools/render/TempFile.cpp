/*
 * Creates a hidden temporary file beside the target, lets the caller fill it through Descriptor
 * and puts it in place on Commit. The destructor cleans up from whatever stage was reached: it
 * closes a descriptor still open and removes the temporary unless Commit got through the rename.
 */
#include "tools/render/TempFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/render/HostError.h"

TempFile::TempFile(const std::string& target) : target_(target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw HostError("cannot write '" + target + "': it is a folder");
  }
  const auto slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // In the same folder, since rename cannot cross file systems: "out/a.wav" starts as
  // "out/.a.wav.XXXXXX".
  temp_ = folder + "." + name + ".XXXXXX";
  // mkstemp writes the chosen name over the Xs, so it needs a writable copy.
  std::vector<char> pattern(temp_.begin(), temp_.end());
  pattern.push_back('\0');
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) {
    throw HostError("cannot write '" + target + "': " + std::strerror(errno));
  }
  temp_ = pattern.data();
  // mkstemp makes the file private; the result should have the usual permissions.
  const mode_t mask = umask(0);
  // umask can only be read by setting it, so the old value goes back at once; a mask of 022 gives
  // the file mode 0644.
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
}

TempFile::~TempFile() {
  if (fd_ >= 0) close(fd_);
  if (!committed_) unlink(temp_.c_str());
}

void TempFile::Commit() {
  // Data first on disk, then the name: a crash never leaves a target with missing contents.
  const int syncError = fsync(fd_) == 0 ? 0 : errno;
  const int closeError = close(fd_) == 0 ? 0 : errno;
  // Keeps the destructor from closing the descriptor again.
  fd_ = -1;
  if (syncError != 0 || closeError != 0) {
    throw HostError("cannot write '" + target_ + "': " +
                    std::strerror(syncError != 0 ? syncError : closeError));
  }
  if (rename(temp_.c_str(), target_.c_str()) != 0) {
    throw HostError("cannot write '" + target_ + "': " + std::strerror(errno));
  }
  committed_ = true;
}
