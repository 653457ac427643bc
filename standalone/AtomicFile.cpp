/*
 * Replaces a file by way of a temporary one. The first failure is kept in error, which skips the
 * later steps except close, and leads to one exit that removes the temporary file and gives the
 * reason.
 */
#include "standalone/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zelk::standalone {

namespace {

std::string Failure(const std::string& path, int error) {
  return "cannot write '" + path + "': " + std::strerror(error);
}

}  // namespace

std::string AtomicFile::Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failure(path, errno);
  std::size_t done = 0;
  int error = 0;
  // write may take only part: if 4096 of 10000 bytes go out, the next pass starts at 4096. EINTR
  // just repeats the pass.
  while (done < bytes.size() && error == 0) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      error = errno;
    }
  }
  // Readable as a file the user made; mkostemp leaves it to its owner alone.
  if (error == 0 && fchmod(fd, 0644) != 0) error = errno;
  // Flushed before the rename, or the new name could reach the disk ahead of its contents.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return Failure(path, error);
  }
  return {};
}

std::string AtomicFile::Write(const std::string& path, const std::string& text) {
  return Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace zelk::standalone
