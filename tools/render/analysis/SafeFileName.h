#pragma once

#include <string>

namespace zelk::render {

// A file name for a program that is safe on every file system and in a URL: the program number
// in three digits, a dash and the name in lower-case letters and digits, every other run of
// characters a single dash ("OMG it's OMD", 50 -> "050-omg-it-s-omd"). Names come from the
// plug-in, so nothing of them can reach another folder.
std::string SafeFileName(int program, const std::string& name);

}  // namespace zelk::render
