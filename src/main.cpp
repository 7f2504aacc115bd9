// zubrika: evaluates one station's log of a TAVU contest stage.
#include <cstdio>

#include "console_io.h"
#include "oslink/console.h"
#include "zubrika.h"

int main(int argc, char** argv) {
  oslink::keep_running_on_write_failures();
  zubrika::console con(stdin, stdout);
  return zubrika::run_zubrika(argc, argv, con);
}
