#pragma once

namespace zelk::bench {

// The process's resident set (VmRSS of /proc/self/status) in kilobytes, 0 when unknown.
long ResidentKilobytes();

}  // namespace zelk::bench
