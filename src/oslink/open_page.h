// Hands a document to the system to open it with its associated application.
#pragma once

namespace oslink {

// Opens the file (a fixed name of the working directory) and waits until the
// opener has returned; its result is not examined.
void open_page(const char* file_name);

}  // namespace oslink
