// zubrika: evaluates one station's log of a TAVU contest stage.
#include <iostream>

#include "zubrika.h"

int main(int argc, char** argv) { return zubrika::run_zubrika(argc, argv, std::cin, std::cout); }
