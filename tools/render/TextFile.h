#pragma once

#include <string>

// Writes text to a file that appears whole or not at all; throws HostError.
void WriteTextFile(const std::string& path, const std::string& text);
