// Reading an ADIF export (.adi) into the stage log: its records, their fates, the own
// call and the stage date.
#pragma once

#include <string_view>

#include "stage_log.h"

namespace zubrika {

// Reads the log's bytes as ADIF fields (`<NAME:LENGTH>value`, `<NAME:LENGTH:T>value`),
// gathers them into records closed by <EOR> (what stands before <EOH> is the header)
// and makes one entry per record, in file order. A record holding CALL and MODE is a
// contact: it counts when its mode is CW or SSB and its call has 4 to 17 bytes without
// a blank or tab; a counting call already counted on the same mode is a repeat. With
// `listing`, also fills what --details shows beside the count (the calls as written,
// the entry each repeat repeats); `bytes` must then outlive it.
// REQUIRES: `log` freshly made (no entries, no calls).
void read_adif_log(std::string_view bytes, stage_log& log, stage_listing* listing = nullptr);

}  // namespace zubrika
