// zubrika: evaluates one station's log of a TAVU contest stage.
#include <iostream>

#include "oslink/write_failures.h"
#include "zubrika.h"

int main(int argc, char** argv) {
  oslink::keep_running_on_write_failures();
  return zubrika::run_zubrika(argc, argv, std::cin, std::cout);
}
