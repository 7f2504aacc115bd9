// The bench log's contacts as a logbook program's ADIF export, for measuring the
// ADIF reader on the same calls as the SD log.
#pragma once

#include <cstddef>
#include <string>

namespace zubrika::bench {

// The contacts of generated_log(records + 2), in its order, as an ADIF export: a
// header (text, ADIF_VER, PROGRAMID, CREATED_TIMESTAMP, <EOH>), then one record per
// line in lower-case names, CR LF ends, with the fields such an export holds.
std::string generated_adif(std::size_t records);

}  // namespace zubrika::bench
