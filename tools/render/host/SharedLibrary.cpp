#include "tools/render/host/SharedLibrary.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/render/host/HostError.h"

namespace zelk::render {

SharedLibrary::SharedLibrary(const std::string& path) : mPath(path) {
  // dlopen's own message for a missing file is long and names no cause first; check readability
  // ourselves so the common case gets a plain reason.
  if (access(path.c_str(), R_OK) != 0) {
    throw HostError("cannot read plug-in '" + path + "': " + std::strerror(errno));
  }
  // dlopen searches the library path for a bare name; make a relative path explicit.
  const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
  mHandle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (mHandle == nullptr) {
    const char* why = dlerror();
    throw HostError("cannot load plug-in '" + path + "': " + (why ? why : "unknown error"));
  }
}

SharedLibrary::~SharedLibrary() {
  if (mHandle != nullptr) dlclose(mHandle);
}

void* SharedLibrary::Symbol(const char* name) const {
  void* address = dlsym(mHandle, name);
  if (address == nullptr) return nullptr;
  // dlsym also searches the libraries this one depends on; an entry point found there is not
  // this plug-in's.
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr(address, &info) == 0 || dlinfo(mHandle, RTLD_DI_LINKMAP, &map) != 0 ||
      map == nullptr || info.dli_fname == nullptr ||
      std::strcmp(info.dli_fname, map->l_name) != 0) {
    return nullptr;
  }
  return address;
}

}  // namespace zelk::render
