#pragma once

#include <string>

namespace zelk::render {

// A shared library opened with dlopen and closed when this object goes away.
class SharedLibrary {
public:
  // Throws HostError when the file cannot be read or loaded.
  explicit SharedLibrary(const std::string& path);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of a symbol that this library itself exports, or null.
  void* Symbol(const char* name) const;
  const std::string& Path() const { return mPath; }

private:
  std::string mPath;
  void* mHandle = nullptr;
};

}  // namespace zelk::render
