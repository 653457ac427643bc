#pragma once

#include <string>

// A file written under a temporary name in the target's folder and renamed to the target by
// Commit, so the target never holds half a file. Without Commit the temporary is removed.
class TempFile {
 public:
  // Throws HostError when the folder cannot be written or the target is a folder.
  explicit TempFile(const std::string& target);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Descriptor() const { return fd_; }
  const std::string& Target() const { return target_; }
  // Closes the file and renames it to the target; throws HostError.
  void Commit();

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
};
