// The bench logs as other loggers export them: the contacts of the generated SD log
// written as a contest logger's Cabrillo file and as a logbook program's ADIF file.
#pragma once

#include <cstddef>
#include <string>

namespace zubrika::bench {

// A Cabrillo export of the contacts of generated_log(contacts + 2), in their
// order: its CW block as CW, its SSB block as PH, with the SD log's own call,
// dates, times and exchanges; a header as a contest logger writes it, aligned
// columns, CR LF ends.
std::string cabrillo_export(std::size_t contacts);

// The same contacts as an ADIF export: a header (text, ADIF_VER, PROGRAMID,
// CREATED_TIMESTAMP, <EOH>), then one record per line in lower-case names, CR LF
// ends, with the fields such an export holds.
std::string adif_export(std::size_t contacts);

}  // namespace zubrika::bench
