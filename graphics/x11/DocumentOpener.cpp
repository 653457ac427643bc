#include "graphics/x11/DocumentOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "graphics/IDocumentAddress.h"

namespace zelk::graphics {

namespace {

constexpr const char* kOpener = "xdg-open";

// The opener's full path from PATH, looked up before forking (the child may only exec). Empty
// entries (the current folder) are skipped.
std::string FindOpener() {
  const char* path = std::getenv("PATH");
  const std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start < dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    if (end > start) {
      std::string candidate(dirs.substr(start, end - start));
      candidate += '/';
      candidate += kOpener;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return std::string();
}

bool HasDefaultRoute(const char* table, bool ipv6) {
  FILE* f = std::fopen(table, "r");
  if (!f) return false;
  char line[512];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, f)) {
    if (ipv6) {
      // destination, prefix length, ..., interface name last.
      char dest[33] = {}, iface[32] = {};
      unsigned prefix = 0;
      if (std::sscanf(line, "%32s %x %*s %*s %*s %*s %*s %*s %*s %31s", dest, &prefix, iface) ==
          3) {
        found = prefix == 0 && std::strcmp(iface, "lo") != 0 &&
                std::strspn(dest, "0") == std::strlen(dest);
      }
    } else {
      char iface[32] = {};
      unsigned long dest = 1, mask = 1;
      unsigned flags = 0;
      if (std::sscanf(line, "%31s %lx %*x %x %*s %*s %*s %lx", iface, &dest, &flags, &mask) == 4) {
        found = dest == 0 && mask == 0 && (flags & 1u) != 0 && std::strcmp(iface, "lo") != 0;
      }
    }
  }
  std::fclose(f);
  return found;
}

}  // namespace

bool DocumentOpener::HasNetwork() {
  return HasDefaultRoute("/proc/net/route", false) || HasDefaultRoute("/proc/net/ipv6_route", true);
}

bool DocumentOpener::Open(const char* target) {
  if (!target || !*target) return false;
  std::string argument = target;
  if (IsNetworkAddress(target)) {
    if (!HasNetwork()) return false;
  } else {
    struct stat info {};
    if (stat(target, &info) != 0) return false;
    // The opener must not take a path for one of its options.
    if (argument[0] == '-') argument = "./" + argument;
  }
  const std::string opener = FindOpener();
  if (opener.empty()) return false;
  char* const argv[] = {const_cast<char*>(kOpener), argument.data(), nullptr};

  // A pipe that the exec closes tells whether the opener started. The intermediate child exits
  // at once, so the opener is not left as a zombie of the host.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execv(opener.c_str(), argv);
      const int error = errno;
      (void)!write(report[1], &error, sizeof error);
      _exit(127);
    }
    if (grandchild < 0) {
      const int error = errno;
      (void)!write(report[1], &error, sizeof error);
    }
    _exit(0);
  }
  close(report[1]);
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return got == 0;
}

}  // namespace zelk::graphics
