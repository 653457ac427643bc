#pragma once

#include <stdexcept>
#include <string>

namespace zelk::render {

// A failure the user can act on (bad file, bad plug-in, bad option). Its text is one line that
// names the problem; the command-line tool prints it and exits with status 2.
class HostError : public std::runtime_error {
public:
  explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zelk::render
