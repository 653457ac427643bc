/*
 * Asks for a path by running a prompt program and reading what it prints. Ask claims mBusy and
 * starts Run on mThread; Run builds the command, waits in Capture for the child to end and passes
 * the result to done. Capture publishes the process id in mChild, through which the destructor can
 * end an open prompt.
 */
#include "standalone/FileDialog.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace zelk::standalone {

namespace {

// A program's full path from PATH; empty when it is not there.
std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  const std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (std::size_t start = 0; start < dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    // Skips empty entries: in "/a::/b" the second search finds end == start == 3.
    if (end > start) {
      const std::string candidate = std::string(dirs.substr(start, end - start)) + '/' + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

// The closing slash lets a file name follow directly, and without one the text still names the
// folder.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + '/' : std::string();
}

// Runs the program with its standard output into a pipe; what it printed, and whether it
// ended with status 0.
bool Capture(const std::vector<std::string>& command, std::string* out, std::atomic<int>* running) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn does not search PATH, so argv[0] must be a full path. It returns the error number
  // itself and does not set errno.
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go, or read would never report the end of the
  // output.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return false;
  }
  *running = child;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) out->append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  close(fds[0]);
  int status = 0;
  // Collects the child so that it does not stay a zombie; a signal only restarts the wait.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  *running = 0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

FileDialog::~FileDialog() {
  // With the child gone its pipe closes and Capture can return. Run still calls done before the
  // join ends, so whatever done uses must outlive this object.
  if (const int child = mChild; child > 0) kill(child, SIGTERM);
  if (mThread.joinable()) mThread.join();
}

std::vector<std::string> FileDialog::CommandFor(const Request& request) {
  const std::string pattern = "*" + request.extension;
  const std::string start = HomeFolder() + (request.save ? request.suggestedName : "");
  if (const std::string zenity = FindProgram("zenity"); !zenity.empty()) {
    std::vector<std::string> command = {zenity, "--file-selection", "--title=" + request.title,
                                        "--file-filter=" + request.filterName + " | " + pattern,
                                        "--filename=" + start};
    if (request.save) {
      command.push_back("--save");
      command.push_back("--confirm-overwrite");
    }
    return command;
  }
  if (const std::string kdialog = FindProgram("kdialog"); !kdialog.empty()) {
    return {kdialog,       "--title",
            request.title, request.save ? "--getsavefilename" : "--getopenfilename",
            start,         request.filterName + " (" + pattern + ")"};
  }
  return {};
}

bool FileDialog::Ask(const Request& request, Done done) {
  if (mBusy.exchange(true)) return false;
  // The last thread has finished its work but is still joinable, and assigning over a joinable
  // std::thread would end the program.
  if (mThread.joinable()) mThread.join();
  mThread = std::thread(&FileDialog::Run, this, request, std::move(done));
  return true;
}

void FileDialog::Run(Request request, Done done) {
  const std::vector<std::string> command = CommandFor(request);
  if (command.empty()) {
    done({}, "no file prompt: install zenity or kdialog");
  } else {
    std::string path;
    const bool chosen = Capture(command, &path, &mChild);
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    // With ".fxp", "lead" becomes "lead.fxp" and "lead.fxp" stays. The size test comes first
    // because the subtraction would wrap for a shorter path.
    if (chosen && !path.empty() && request.save &&
        (path.size() < request.extension.size() ||
         path.compare(path.size() - request.extension.size(), request.extension.size(),
                      request.extension) != 0)) {
      path += request.extension;
    }
    done(chosen ? path : std::string(), {});
  }
  // Released after done, so an Ask made from inside done returns false instead of joining its own
  // thread.
  mBusy = false;
}

}  // namespace zelk::standalone
