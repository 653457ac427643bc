/*
 * Reads the kernel's status text word by word until the wanted key turns up, then parses the
 * number after it.
 */
#include "bench/instance/ResidentMemory.h"

#include <fstream>
#include <string>

namespace zelk::bench {

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

}  // namespace zelk::bench
