// The floor of a short run that does its job: a program that starts, writes the
// report page as every run does (a new file beside the old page, flushed to the
// disk, renamed over it; the program's own code) and ends, built alike. bench/run
// times the program on small logs beside it and beside an empty program.
#include <string>

#include "replace_file.h"

int main() {
  const std::string page(3310, 'x');  // the size of the sample's page
  return zubrika::replace_file("TAVU_hlas.htm", page) == zubrika::replace_result::replaced ? 0 : 1;
}
