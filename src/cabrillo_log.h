// The Cabrillo reader: a contest export's lines turned into the stage log.
#pragma once

#include <string_view>

#include "stage_log.h"

namespace zubrika {

// A line of the log as Cabrillo reads it: the tag before its first colon and the
// value after it, blanks, tabs and CR removed at both ends of each. A line
// without a colon has no tag.
struct cabrillo_line {
  bool tagged = false;
  std::string_view tag;
  std::string_view value;
};

cabrillo_line split_cabrillo_line(std::string_view line);

// True when the tag is `name` (written in capitals) in any letter case.
bool is_cabrillo_tag(std::string_view tag, std::string_view name);

// The contact of a QSO: line's value, as its words give it: frequency, mode, date
// and time, then the exchange, its sent half and its received half, and perhaps a
// transmitter's number after them.
struct cabrillo_contact {
  // False when the line has fewer than four words before the exchange or fewer
  // than two exchange words: then it has no mode and no call.
  bool complete = false;
  std::string_view mode;
  std::string_view date;
  // The first word of the received half, as written.
  std::string_view call;
};

cabrillo_contact read_cabrillo_contact(std::string_view value);

// The mode a mode word names: CW; PH, SSB, USB, LSB as SSB; any other none.
contact_mode cabrillo_mode(std::string_view word);

// Fills `log` from a Cabrillo file's bytes: the own call, the month and year,
// the dates of the contacts, and an entry for every QSO: and X-QSO: line with
// the line it stands on and its fate. With `listing`, also what the listing of
// the entries shows: the calls as written and the line each repeat repeats
// (X-QSO: lines show their received call too, where their words give one).
// REQUIRES: `log` is freshly made (no entries, no lines, no calls); `listing`,
// when given, is too.
void read_cabrillo_log(std::string_view bytes, stage_log& log, stage_listing* listing = nullptr);

}  // namespace zubrika
