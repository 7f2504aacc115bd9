#include "log_file.h"

#include <new>
#include <stdexcept>

#include "file_lines.h"
#include "oslink/files.h"

namespace zubrika {

bool load_log(const std::string& path, loaded_log& log) {
  // A log larger than the memory the program may take cannot be read either: only
  // the buffer of its bytes counts so; the stage log made of it later is memory like
  // any other, and its failure goes to the run.
  try {
    // The name's bytes go to the platform as they are: a name from the directory
    // listing or the command line opens as it was given.
    oslink::file_reader file(path, oslink::final_link::follow);
    return file.is_open() && read_whole_file(file, log.bytes, log.size);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

bool load_log_start(const std::string& path, std::size_t count, std::string& bytes) {
  oslink::file_reader file(path, oslink::final_link::follow);
  if (!file.is_open()) return false;
  bytes.resize(count);
  const std::int64_t got = oslink::read_up_to(file, bytes.data(), count);
  if (got < 0) return false;
  bytes.resize(static_cast<std::size_t>(got));
  return true;
}

}  // namespace zubrika
