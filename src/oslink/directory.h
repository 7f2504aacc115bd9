// Lists the entries of one directory, one name at a time, in the platform's order.
#pragma once

#include <memory>
#include <string>

namespace oslink {

// Every entry once ("." and ".." where the platform lists them, hidden files and
// subdirectories too). A path that is missing, empty, not a directory or not listable
// gives an empty listing, and failed() says so; std::bad_alloc when the system has no
// memory to list it.
//
// The lister keeps one entry read ahead: the first is read when the listing opens and
// each next() reads the one after the name it hands out, so that the listing knows it
// is at its end before the caller asks for a name that is not there.
//
//   for (oslink::directory d("."); d;) use(d.next());
class directory {
 public:
  explicit directory(const std::string& path);
  ~directory();
  directory(const directory&) = delete;
  directory& operator=(const directory&) = delete;

  // The current entry's name; reads the entry after it. Only while not at the end.
  std::string next();
  // False once every entry has been handed out.
  explicit operator bool() const { return !at_end_; }
  // True when the folder could not be opened for listing (POSIX: opendir failed;
  // Windows: the path cannot be examined, or the search failed for another reason
  // than finding no entry) or reading the next entry failed: the names handed out
  // are not all of the folder's, and an empty listing is no empty folder.
  bool failed() const { return failed_; }

 private:
  // The platform's open search (a DIR stream, a FindFirstFile handle), defined and
  // closed by the platform's source.
  struct search;
  struct close_search {
    void operator()(search* open) const;
  };

  std::unique_ptr<search, close_search> search_;
  bool at_end_ = true;
  bool failed_ = false;
  std::string current_name_;
};

// The pattern with which the Windows lister asks for every entry of `path`: a
// backslash appended unless the path is empty or already ends in one (a trailing "/"
// does not count), then "*": "." is searched as ".\*".
inline std::string search_pattern(const std::string& path) {
  std::string pattern = path;
  if (!pattern.empty() && pattern.back() != '\\') pattern += '\\';
  pattern += '*';
  return pattern;
}

}  // namespace oslink
