#pragma once

namespace zelk::graphics {

// Hands a document or address to the desktop's opener (xdg-open), started directly, without a
// shell, with the target as its single argument.
class DocumentOpener {
public:
  // Whether the system has a route to the outside (a default route for IPv4 or IPv6).
  static bool HasNetwork();
  // True when the opener was started. A local path must name an existing file; an address
  // needs a network. The opener is not waited for.
  static bool Open(const char* target);
};

}  // namespace zelk::graphics
