#include <cstdlib>

#include "open_page.h"

namespace oslink {

void open_page(const char* file_name) {
  // The command processor opens a document named as the entire command with the
  // application associated with its extension. The name is the program's own fixed
  // text, so nothing from outside reaches the command line.
  static_cast<void>(std::system(file_name));
}

}  // namespace oslink
