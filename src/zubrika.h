// One run of the program, from the settings file to the closing answer.
#pragma once

#include <istream>
#include <ostream>

namespace zubrika {

// Runs the whole dialogue in the working directory; returns the exit status (0).
int run_zubrika(int argc, const char* const* argv, std::istream& in, std::ostream& out);

}  // namespace zubrika
