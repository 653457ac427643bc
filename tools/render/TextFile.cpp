/*
 * Writes the text through a TempFile and commits it only after the last byte, so a failed write
 * leaves the target as it was.
 */
#include "tools/render/TextFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/render/HostError.h"
#include "tools/render/TempFile.h"

void WriteTextFile(const std::string& path, const std::string& text) {
  TempFile file(path);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(file.Descriptor(), text.data() + done, text.size() - done);
    // A signal cut in before anything was written; the same bytes are tried again.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) throw HostError("cannot write '" + path + "': " + std::strerror(errno));
    done += static_cast<std::size_t>(wrote);
  }
  file.Commit();
}
