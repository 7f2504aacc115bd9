// One run of the program, from the settings file to the closing answer.
#pragma once

#include "console_io.h"

namespace zubrika {

// Runs the whole dialogue in the working directory on `con`; returns the exit status:
// 0 when it reached the closing answer, 1 when it ended before a report was saved
// (memory running out included, never an abort), 2 when an argument meant nothing
// (the refusal goes to the console's error stream).
int run_zubrika(int argc, const char* const* argv, console& con);

}  // namespace zubrika
