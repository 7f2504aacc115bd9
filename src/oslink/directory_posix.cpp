#include <dirent.h>
#include <errno.h>

#include <cassert>
#include <new>

#include "directory.h"

namespace oslink {

struct directory::search {
  DIR* stream;
};

void directory::close_search::operator()(search* open) const {
  closedir(open->stream);
  delete open;
}

namespace {

// The next entry's name, or false at the end of the listing or on an error, which
// `failed` then records: readdir tells the two apart only by errno.
bool read_entry(DIR* stream, std::string& name, bool& failed) {
  errno = 0;
  dirent* entry = readdir(stream);
  if (!entry) {
    failed = errno != 0;
    return false;
  }
  name = entry->d_name;
  return true;
}

}  // namespace

// A missing or empty path, a regular file and anything else that cannot be listed
// all fail to open, so no separate look at the path comes first.
directory::directory(const std::string& path) {
  DIR* stream = opendir(path.c_str());
  if (!stream) {
    // No memory for the listing is no empty folder: the run says so.
    if (errno == ENOMEM) {
      // Through the new-handler, as a failed `new`: it makes room for the exception.
      if (std::new_handler make_room = std::get_new_handler()) make_room();
      throw std::bad_alloc();
    }
    failed_ = true;
    return;
  }
  search_.reset(new search{stream});
  at_end_ = !read_entry(stream, current_name_, failed_);
}

directory::~directory() = default;

std::string directory::next() {
  assert(!at_end_);
  std::string result = current_name_;
  at_end_ = !read_entry(search_->stream, current_name_, failed_);
  return result;
}

}  // namespace oslink
