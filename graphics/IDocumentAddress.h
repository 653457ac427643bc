#pragma once

namespace zelk::graphics {

// Whether a document target is an address that needs the network: it starts with a scheme
// (http:, mailto:, ...) other than file:. A local path, also one with a drive letter, is not.
bool IsNetworkAddress(const char* target);

}  // namespace zelk::graphics
